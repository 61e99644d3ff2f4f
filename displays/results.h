// The best result of each game variant and its publication.
#pragma once

// Records the decided game's result (once per game) and publishes it when due.
void RecordAndPublishResult();
