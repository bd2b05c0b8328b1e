/*
 * Holds the balls and runs the timed splitter. StartSplitting leaves the time of the last pass
 * alone, so the first pass may come at once; SplitStep then repeats until a pass finds no ball
 * above size 1.
 */
#include "world/ball_list.h"

CBallList::CBallList() : m_splitting(false), m_splitInterval(0), m_lastSplit(0) {}

void CBallList::Reset()
{
    m_effects.Reset();
    m_splitting = false;
    m_splitInterval = 0;
    m_lastSplit = 0;
    m_balls.Reset();
}

void CBallList::StartSplitting(int interval)
{
    if (m_splitting)
        return;
    m_splitting = true;
    m_splitInterval = interval;
}

void CBallList::SplitStep(int now)
{
    if (!m_splitting)
        return;
    if (now - m_lastSplit < m_splitInterval)
        return;
    m_lastSplit = now;

    // Count() is read on every step, so the twins appended during the pass are split in
    // the same pass.
    bool splitAny = false;
    for (int i = 1; i <= Count(); i++) {
        CBall* ball = Get(i);
        if (ball->GetSize() <= 1)
            continue;
        int size = ball->GetSize();
        // Recorded before Split, which shrinks the ball in place: a size 3 ball scores 300 here.
        m_effects.Append(new SEffect{ball->GetX(), ball->GetY(), 0, size, 100 * size, ball->GetY() + 70.0f,
                                     EFFECT_BURST});
        // Never null here, as a ball of size 2 or more keeps at least size 1.
        Append(ball->Split());
        splitAny = true;
    }
    if (!splitAny)
        m_splitting = false;
}
