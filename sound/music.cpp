#include "sound/music.h"

void PollMusic() {}  // will poll the sequencer and start the next piece
