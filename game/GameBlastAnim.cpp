/*
 * Two timed behaviours count param down while stepping anim, then remove their object.
 */
#include "GameBlast.h"

void A_QuartzDie(CMobile* m)
{
    if (m->flags & (MF_KILLED | MF_SILENT)) {
        RemoveMobile(m);
        return;
    }
    m->flags |= MF_ACTIVE;
    m->param--;
    if (m->param % 32 == 0) m->anim++;
    if (m->param == 0) RemoveMobile(m);
}

void A_Anim(CMobile* m)
{
    uint16_t left = (uint16_t)(m->param - 1);
    // Read as signed, a param of 0 gives -1 and ends at once.
    if ((int16_t)left > 0) {
        m->anim++;
        m->param = left;
        m->step = -18;
    } else {
        RemoveMobile(m);
    }
}
