#ifndef ZARN_CORE_PLAYRESULTS_H
#define ZARN_CORE_PLAYRESULTS_H

// What playing one level comes to: the answers of GameWorld::run, and the cycle's own answer
// for a pass that played nothing.

const int RESULT_WON = 0;
const int RESULT_DIED = 1;
const int RESULT_NO_LEVEL = 2;
const int RESULT_TO_SHOP = 4;
// The level could not be loaded or is no level at all.
const int RESULT_NOT_PLAYED = 5;

#endif
