#include "sound/music.h"

void PollMusic() {}  // will poll the sequencer and start the next piece
void StopMusic() {}  // will stop the sequencer
void PlayMusic() {}  // will start a random piece
