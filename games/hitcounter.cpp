#include "games/hitcounter.h"

HitCounter hitTaken(double hits)
{
    HitCounter next;
    next.hits = hits - 1;
    next.finished = next.hits == 0;
    return next;
}
