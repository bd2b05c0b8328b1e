/*
 * Tells where a point, rectangle or circle lies relative to a rectangle, as one of nine cells with
 * y upward. The cell is found by comparing x first, then y. For the two shapes with extent,
 * REGION_INSIDE also means mere contact, edges included. Rectangles must be given with their
 * lower-left corner first.
 */
#include "world/region.h"

#include <cmath>

float ScaleRatio(float a, float b, float c)
{
    // Solves a : b = c : result, so a must not be zero; 32, 1 and 48 give 1.5.
    return b * c / a;
}

bool PointInRect(float px, float py, float x1, float y1, float x2, float y2)
{
    // Points on an edge are outside here, whereas PointRegion counts them as inside.
    return x1 < px && px < x2 && y1 < py && py < y2;
}

float Distance(float x1, float y1, float x2, float y2)
{
    float dx = x1 - x2;
    float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

ERegion PointRegion(float x1, float y1, float x2, float y2, float px, float py)
{
    if (px < x1) {
        if (py < y1)
            return REGION_LOWER_LEFT;
        if (py <= y2)
            return REGION_LEFT;
        return REGION_UPPER_LEFT;
    }
    if (px <= x2) {
        if (py < y1)
            return REGION_BELOW;
        if (py <= y2)
            return REGION_INSIDE;
        return REGION_ABOVE;
    }
    if (py < y1)
        return REGION_LOWER_RIGHT;
    if (py <= y2)
        return REGION_RIGHT;
    return REGION_UPPER_RIGHT;
}

// B reaches from its lower-left corner to the right and upward, so only the cells left of
// and below A need a contact test.
ERegion RectRegion(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2)
{
    // With A from (0, 0) to (10, 10), a B from (-5, 4) to (0, 8) touches the left edge and is
    // inside; ending at x -1 it is REGION_LEFT.
    if (bx1 < ax1) {
        if (by1 < ay1)
            return (bx2 >= ax1 && by2 >= ay1) ? REGION_INSIDE : REGION_LOWER_LEFT;
        if (by1 <= ay2)
            return bx2 >= ax1 ? REGION_INSIDE : REGION_LEFT;
        return REGION_UPPER_LEFT;
    }
    if (bx1 <= ax2) {
        if (by1 < ay1)
            return by2 >= ay1 ? REGION_INSIDE : REGION_BELOW;
        if (by1 <= ay2)
            return REGION_INSIDE;
        return REGION_ABOVE;
    }
    if (by1 < ay1)
        return REGION_LOWER_RIGHT;
    if (by1 <= ay2)
        return REGION_RIGHT;
    return REGION_UPPER_RIGHT;
}

ERegion CircleRegion(float x1, float y1, float x2, float y2, float cx, float cy, float r)
{
    if (cx < x1) {
        // Beyond a corner the true distance decides: radius 5 at (-4, -4) is 5.66 from (0, 0) and
        // misses, though it overlaps on each axis alone.
        if (cy < y1)
            return Distance(x1, y1, cx, cy) <= r ? REGION_INSIDE : REGION_LOWER_LEFT;
        if (cy <= y2)
            return cx + r >= x1 ? REGION_INSIDE : REGION_LEFT;
        return Distance(x1, y2, cx, cy) <= r ? REGION_INSIDE : REGION_UPPER_LEFT;
    }
    if (cx <= x2) {
        if (cy < y1)
            return cy + r >= y1 ? REGION_INSIDE : REGION_BELOW;
        if (cy <= y2)
            return REGION_INSIDE;
        return cy - r <= y2 ? REGION_INSIDE : REGION_ABOVE;
    }
    if (cy < y1)
        return Distance(x2, y1, cx, cy) <= r ? REGION_INSIDE : REGION_LOWER_RIGHT;
    if (cy <= y2)
        return cx - r <= x2 ? REGION_INSIDE : REGION_RIGHT;
    return Distance(x2, y2, cx, cy) <= r ? REGION_INSIDE : REGION_UPPER_RIGHT;
}
