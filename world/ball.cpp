#include "world/ball.h"

#include "world/region.h"
#include "world/wall.h"

namespace {

const float kStep = 4.0f;        // horizontal step per tick
const float kGravity = 0.4f;     // taken off m_vy after each vertical move
const float kLinearSpeed = 4.0f; // vertical speed of a linear ball
const float kClearance = 1.0f;   // gap left beside a wall the ball was pushed away from
const float kCapSpeed = -0.4f;   // speed of a gravity ball turned back at its height cap
const float kRadiusPerSize = 8.0f;

} // namespace

CBall::CBall()
    : m_vy(0), m_x(0), m_y(0), m_lastVy(0), m_gravity(false), m_size(0), m_radius(0), m_dx(0),
      m_carriedItem(0)
{
}

CBall::~CBall() {}

void CBall::Init(int size, int dx, int carriedItem, float x, float y, float vy, bool gravity, float lastVy)
{
    m_size = size;
    m_radius = size * kRadiusPerSize;
    m_dx = dx;
    m_carriedItem = carriedItem;
    m_x = x;
    m_y = y;
    m_vy = vy;
    m_gravity = gravity;
    if (!gravity)
        m_vy = kLinearSpeed; // a linear ball always starts upward
    m_lastVy = lastVy;
}

void CBall::Update(CLinkedList<CWall>* walls)
{
    float nx = m_x + m_dx * kStep;
    float ny = m_y + m_vy;

    // Only the first wall touched, in list order, has any effect.
    bool touched = false;
    for (int i = 1; i <= walls->Count(); i++) {
        CWall* wall = walls->Get(i);
        if (CircleRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, nx, ny, m_radius) != REGION_INSIDE)
            continue;
        Bounce(PointRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, nx, ny), *wall);
        touched = true;
        break;
    }
    if (!touched)
        m_x = m_x + m_dx * kStep;

    if (!m_gravity) {
        m_lastVy = m_vy;
        m_y = m_y + m_vy;
        return;
    }
    // At or above its height cap and still rising, a gravity ball turns back in place.
    if (m_y >= 100 * m_size + 200 && m_vy > 0) {
        m_vy = kCapSpeed;
        m_lastVy = kCapSpeed;
        return;
    }
    m_lastVy = m_vy;
    m_y = m_y + m_vy;
    m_vy = m_vy - kGravity;
}

// Responds to the wall touched by the candidate centre, by the centre's region: pushed out
// sideways with a clearance, or turned back with the speed of the previous tick's move.
void CBall::Bounce(int region, const CWall& wall)
{
    switch (region) {
    case REGION_UPPER_LEFT:
        m_x = wall.m_x1 - m_radius - kClearance;
        if (m_dx > 0)
            m_dx = -m_dx;
        if (m_lastVy < 0)
            m_vy = -m_lastVy;
        break;
    case REGION_ABOVE:
        m_vy = -m_lastVy;
        break;
    case REGION_UPPER_RIGHT:
        m_x = wall.m_x2 + m_radius + kClearance;
        if (m_dx < 0)
            m_dx = -m_dx;
        if (m_lastVy < 0)
            m_vy = -m_lastVy;
        break;
    case REGION_LEFT:
        m_x = wall.m_x1 - m_radius - kClearance;
        m_dx = -m_dx;
        break;
    case REGION_INSIDE:
        m_y = wall.m_y2;
        m_vy = -m_lastVy;
        break;
    case REGION_RIGHT:
        m_x = wall.m_x2 + m_radius + kClearance;
        m_dx = -m_dx;
        break;
    case REGION_LOWER_LEFT:
        m_x = wall.m_x1 - m_radius - kClearance;
        if (m_dx > 0)
            m_dx = -m_dx;
        if (m_lastVy > 0)
            m_vy = -m_lastVy;
        break;
    case REGION_BELOW:
        m_vy = -m_lastVy;
        break;
    case REGION_LOWER_RIGHT:
        m_x = wall.m_x2 + m_radius + kClearance;
        if (m_dx < 0)
            m_dx = -m_dx;
        if (m_lastVy > 0)
            m_vy = -m_lastVy;
        break;
    }
}

CBall* CBall::Split()
{
    m_size -= 1;
    m_radius = m_size * kRadiusPerSize;
    if (m_size == 0)
        return nullptr;
    if (m_vy < 0)
        m_vy = -m_vy;
    // The twin stands at the same centre and travels the other way.
    CBall* twin = new CBall;
    twin->Init(m_size, -m_dx, m_carriedItem, m_x, m_y, m_vy, m_gravity, m_vy);
    return twin;
}

void CBall::SetSize(int size)
{
    m_size = size;
    m_radius = size * kRadiusPerSize;
}
