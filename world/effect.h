// The record of one ball burst: where it happened, how old it is and the points it shows.
#pragma once

enum EEffectKind : int {
    EFFECT_BURST = 1,
};

struct SEffect {
    float m_x;     // world x of the ball's centre when it was split
    float m_y;     // world y of the ball's centre
    int m_age;     // ticks since creation; the frame of the burst animation
    int m_size;    // the ball's size before the split
    int m_points;  // 100 x m_size, shown as a floating text
    float m_textY; // world y of the floating text
    int m_kind;    // EEffectKind
};
