// The balls of the field, with the state of the timed ball splitter and the burst records
// of split balls. Its list operations are those of CLinkedList<CBall>, which it holds.
#pragma once

#include "world/ball.h"
#include "world/effect.h"
#include "world/linked_list.h"

class CBallList {
public:
    CBallList();

    CBallList(const CBallList&) = delete;
    CBallList& operator=(const CBallList&) = delete;

    bool Seek(int i) { return m_balls.Seek(i); }
    // Releases every ball and burst record and stops the splitter.
    void Reset();
    void Append(CBall* ball) { m_balls.Append(ball); }
    void Remove(int i) { m_balls.Remove(i); }
    CBall* Get(int i) { return m_balls.Get(i); }
    int Count() const { return m_balls.Count(); }

    // Switches the splitter on; a running splitter keeps its interval.
    void StartSplitting(int interval);
    // One play tick of the splitter: once an interval has passed, splits every ball
    // larger than the smallest size, twins included, until only the smallest are left.
    void SplitStep(int now);

    CLinkedList<CBall> m_balls;
    bool m_splitting;
    int m_splitInterval;          // ms between two split passes
    int m_lastSplit;              // ms of the game timer
    CLinkedList<SEffect> m_effects; // bursts of balls split by a shot or the splitter
};
