// Placing shapes against axis-aligned rectangles: every contact rule of the play field is
// decided by these region codes. World coordinates, y upward; a rectangle is x1, y1 (lower
// left) to x2, y2 (upper right).
#pragma once

// Where a shape lies against a rectangle, laid out like a numeric keypad seen with y upward.
// Edges belong to the rectangle: any contact with zero gap is REGION_INSIDE.
enum ERegion : int {
    REGION_UPPER_LEFT = 1,
    REGION_ABOVE = 2,
    REGION_UPPER_RIGHT = 3,
    REGION_LEFT = 4,
    REGION_INSIDE = 5,
    REGION_RIGHT = 6,
    REGION_LOWER_LEFT = 7,
    REGION_BELOW = 8,
    REGION_LOWER_RIGHT = 9,
};

// b * c / a: with b = 1, the factor that maps a length a onto a length c.
float ScaleRatio(float a, float b, float c);

// True when the point lies strictly inside the rectangle (a point on an edge is outside).
bool PointInRect(float px, float py, float x1, float y1, float x2, float y2);

// Euclidean distance between (x1, y1) and (x2, y2).
float Distance(float x1, float y1, float x2, float y2);

// The region of the point (px, py); a point on an edge or corner is REGION_INSIDE.
ERegion PointRegion(float x1, float y1, float x2, float y2, float px, float py);

// Rectangle B as seen from rectangle A: REGION_INSIDE when the closed rectangles share a
// point, otherwise the region of B's lower-left corner.
ERegion RectRegion(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2);

// REGION_INSIDE when the closed disc and the closed rectangle share a point, otherwise the
// region of the centre.
ERegion CircleRegion(float x1, float y1, float x2, float y2, float cx, float cy, float r);
