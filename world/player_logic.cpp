/*
 * Moves one player through the field and keeps its shots, ammunition and score. Positions are in
 * world units with y upward, and the box is anchored at its lower-left corner. Move and
 * ApplyGravity both begin with FindLadder, whose m_onLadder result lets the player pass walls and
 * suspends falling. Fire adds shots to the owned list, and UpdateShots removes them when they end.
 * Items reach ApplyItem either from a shot or from PickUpItems, while SelectWeapon decides which
 * weapon the next Fire uses.
 */
#include "world/player_logic.h"

#include <cstdlib>

#include "world/ball_list.h"
#include "world/item.h"
#include "world/region.h"
#include "world/wall.h"

namespace {

const float kWalkStep = 5.0f;
const float kClimbStep = 5.0f;
const float kClimbOvershoot = 1.0f; // the last climbing step ends this far past the ladder's end
const float kLadderMargin = 10.0f;
const float kLadderTopTolerance = 2.0f;
const float kStandTolerance = 2.0f;
// Start value for the search for the nearest wall; being above kLongestFall, it yields a
// full-length fall when no wall is found.
const int kNoWallBelow = 999;
const int kLongestFall = 20;
// Must stay below 1: RectRegion counts touching as contact, so feet exactly on a wall's top would
// block every sideways step off a ladder. From 10 above a wall the fall is 9, which leaves the
// feet 1 above it and within kStandTolerance.
const float kEasing = 0.9f;
const int kMaxShotsInFlight = 3;
const int kFirstShotWindow = 2000; // ms after Init in which the first shot ignores the limits
const float kBallReach = 32.0f;
const int kStartLives = 3;

} // namespace

CPlayerLogic::CPlayerLogic()
    : m_x(0), m_y(0), m_width(0), m_height(0), m_state(MOVE_NONE), m_facing(MOVE_LEFT), m_inAir(true),
      m_score(0), m_weapon(SHOT_HARPOON), m_onLadder(false), m_lastShotTime(0), m_fireDelay(0),
      m_ammoSpread(0), m_ammoSticky(0), m_lives(kStartLives)
{
}

CPlayerLogic::~CPlayerLogic() {}

// Starts the player afresh, dropping all shots. fireDelay is in milliseconds here, while
// SetFireDelay takes seconds.
void CPlayerLogic::Init(float x, float y, int width, int height, int fireDelay)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    m_state = MOVE_DOWN;
    m_facing = MOVE_LEFT;
    m_inAir = true;
    m_score = 0;
    m_onLadder = false;
    m_lastShotTime = 0;
    m_fireDelay = fireDelay;
    m_weapon = SHOT_HARPOON;
    m_shots.Reset();
    m_ammoSpread = 0;
    m_ammoSticky = 0;
    m_lives = kStartLives;
}

void CPlayerLogic::UpdateShots(CLinkedList<CWall>* walls, CBallList* balls, CLinkedList<CItem>* items)
{
    int i = 1;
    while (i <= m_shots.Count()) {
        int picked = 0;
        int result = m_shots.Get(i)->Update(walls, balls, items, &picked);
        // Zero or less means the shot flies on. A positive result ends it, and only one above 50
        // is also added to the score.
        if (result <= 0) {
            i += 1;
            continue;
        }
        // The shot has ended; the one behind it now has index i.
        m_shots.Remove(i);
        if (result > 50)
            m_score += result;
        // Kinds from 2 upward are pick-ups, so 0, for nothing picked, is left out.
        if (picked > 1)
            ApplyItem(picked, balls);
    }
}

void CPlayerLogic::Fire(int now)
{
    // The spread weapon, and any weapon before the first shot early in the game, fire freely.
    bool firstShot = m_lastShotTime == 0 && now < kFirstShotWindow;
    // The limit counts shots of every kind, so three spread shots in flight hold back a harpoon.
    // With a delay of 500 and the last fire at 3000, 3499 is refused and 3500 passes. Without the
    // first-shot exception, a fire at 300 would be refused too, because the last time is still 0.
    if (m_weapon != SHOT_SPREAD && !firstShot) {
        if (m_shots.Count() >= kMaxShotsInFlight)
            return;
        if (now - m_lastShotTime < m_fireDelay)
            return;
    }

    CShot* shot;
    switch (m_weapon) {
    case SHOT_HARPOON:
        shot = new CShot;
        // The harpoon starts at the feet, a third of the width in; the division is in integers, so
        // a width of 50 gives 16.
        shot->Init(m_x + m_width / 3, m_y, SHOT_HARPOON);
        m_shots.Append(shot);
        break;
    case SHOT_SPREAD:
        shot = new CShot;
        // Three shots leave the top of the box, the middle one straight up and the outer two
        // leaning away from it. Together they cost one unit of ammunition.
        shot->Init(m_x + m_width / 2, m_y + m_height, SHOT_SPREAD);
        shot->SetVelocity(0.0f, 7.5f);
        m_shots.Append(shot);
        shot = new CShot;
        shot->Init(m_x, m_y + m_height, SHOT_SPREAD);
        shot->SetVelocity(-0.95f, 7.0f);
        m_shots.Append(shot);
        shot = new CShot;
        shot->Init(m_x + m_width, m_y + m_height, SHOT_SPREAD);
        shot->SetVelocity(0.95f, 7.0f);
        m_shots.Append(shot);
        m_ammoSpread -= 1;
        break;
    case SHOT_STICKY:
        shot = new CShot;
        shot->Init(m_x + m_width / 3, m_y, SHOT_STICKY);
        m_shots.Append(shot);
        m_ammoSticky -= 1;
        break;
    }
    SelectWeapon(m_weapon); // falls back at once when this fire used up the ammunition
    // Reached only after a real fire, so a refused one does not restart the wait.
    m_lastShotTime = now;
}

void CPlayerLogic::ClearShots()
{
    // Taking the first element each time works because the rest move down one index.
    while (m_shots.Count() != 0)
        m_shots.Remove(1);
}

// Sets m_onLadder from the first ladder that the player's box stands within (widened by a
// margin on each side), touches or stands just on top of, with the feet not below its bottom.
// dDown and dUp receive the feet's height above that ladder's bottom and its top above them.
void CPlayerLogic::FindLadder(CLinkedList<CItem>* items, float* dDown, float* dUp)
{
    // An empty list or one with no fitting ladder leaves this false. The distances may come from a
    // rejected ladder, so they count only when m_onLadder is true.
    m_onLadder = false;
    for (int i = 1; i <= items->Count(); i++) {
        CItem* ladder = items->Get(i);
        if (ladder->GetKind() != ITEM_LADDER)
            continue;
        D3DXVECTOR2 corner = ladder->GetPosition();
        float lx1 = corner.x;
        float ly1 = corner.y;
        float lx2 = lx1 + ladder->GetWidth();
        float ly2 = ly1 + ladder->GetHeight();
        // For a ladder from 100 to 164 and a player 48 wide, m_x must lie between 90 and 126, both
        // ends excluded.
        if (!(lx1 - kLadderMargin < m_x && m_x + m_width < lx2 + kLadderMargin))
            continue;
        *dDown = m_y - ly1;
        *dUp = ly2 - m_y;
        bool touching = RectRegion(lx1, ly1, lx2, ly2, m_x, m_y, m_x + m_width, m_y + m_height) == REGION_INSIDE;
        // Feet slightly above the top no longer touch the ladder; accepting them here lets the
        // player climb down again.
        bool onTop = -kLadderTopTolerance <= *dUp && *dUp < 0;
        if (!touching && !onTop)
            continue;
        // Height at least dUp is the same as feet at or above the ladder's bottom.
        if (static_cast<float>(ladder->GetHeight()) >= *dUp) {
            m_onLadder = true;
            return;
        }
        m_onLadder = false;
    }
}

// Tries one step and takes it whole or not at all. Facing and state change even when a wall
// refuses the step, and the result is true in that case as well.
bool CPlayerLogic::Move(int code, CLinkedList<CWall>* walls, CLinkedList<CItem>* items)
{
    float nx = m_x;
    float ny = m_y;
    float dDown = 0;
    float dUp = 0;
    FindLadder(items, &dDown, &dUp);

    switch (code) {
    case MOVE_NONE:
        m_state = MOVE_NONE;
        break;
    case MOVE_DOWN:
        if (!m_onLadder)
            break;
        m_state = MOVE_DOWN;
        // With 12 left the step is 5; with 3 left it is 2, stopping 1 above the bottom. There the
        // next step is 0, so the player stays on the ladder.
        if (dDown > kClimbStep)
            ny = ny - kClimbStep;
        else
            ny = ny - (dDown - kClimbOvershoot);
        break;
    case MOVE_LEFT:
        m_facing = MOVE_LEFT;
        m_state = MOVE_LEFT;
        nx = nx - kWalkStep;
        break;
    case MOVE_RIGHT:
        m_facing = MOVE_RIGHT;
        m_state = MOVE_RIGHT;
        nx = nx + kWalkStep;
        break;
    case MOVE_UP:
        if (!m_onLadder)
            break;
        m_state = MOVE_UP;
        // With 3 left the step is 4, ending 1 above the top. dUp is then -1, still within the top
        // tolerance, and further steps up are 0.
        if (dUp > kClimbStep)
            ny = ny + kClimbStep;
        else
            ny = ny + (dUp + kClimbOvershoot);
        break;
    }

    bool blocked = false;
    for (int i = 1; i <= walls->Count(); i++) {
        CWall* wall = walls->Get(i);
        if (RectRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, nx, ny, nx + m_width, ny + m_height) ==
            REGION_INSIDE)
            blocked = true;
    }
    // A ladder carries the player through the walls it crosses.
    if (!blocked || m_onLadder) {
        m_x = nx;
        m_y = ny;
    }
    return true;
}

void CPlayerLogic::ApplyGravity(CLinkedList<CWall>* walls, CLinkedList<CItem>* items)
{
    int gap = kNoWallBelow;
    bool standing = false;
    float dDown = 0;
    float dUp = 0;
    FindLadder(items, &dDown, &dUp);

    for (int i = 1; i <= walls->Count(); i++) {
        CWall* wall = walls->Get(i);
        // The region follows the player's lower-left corner alone. For a wall from 100 to 200 and
        // a player from 80 to 128 it is REGION_UPPER_LEFT, so the right corner needs its own test.
        int region = RectRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, m_x, m_y, m_x + m_width, m_y + m_height);
        // Below the player: under its lower-left corner, or under its lower-right corner.
        bool below = region == REGION_ABOVE ||
                     (region == REGION_UPPER_LEFT &&
                      PointRegion(wall->m_x1, wall->m_y1, wall->m_x2, wall->m_y2, m_x + m_width, m_y) == REGION_ABOVE);
        if (!below)
            continue;
        int d = std::abs(static_cast<int>(m_y - wall->m_y2));
        if (d < gap)
            gap = d;
        if (wall->m_y2 < m_y && m_y <= wall->m_y2 + kStandTolerance)
            standing = true;
    }

    // Only walls count here: a player held by a ladder with no wall underfoot is still marked as
    // in the air.
    m_inAir = !standing;
    if (standing || m_onLadder)
        return;
    // Ease down onto a near wall: each step takes off at most 0.9 of the whole units left.
    if (gap > kLongestFall)
        m_y = m_y - static_cast<float>(kLongestFall);
    else
        m_y = m_y - gap * kEasing;
}

bool CPlayerLogic::HitByBall(CBallList* balls)
{
    // The lower half of the box, and a reach around the box's centre.
    float x2 = m_x + m_width;
    float y2 = m_y + m_height / 2;
    float cx = m_x + m_width / 2;
    float cy = m_y + m_height / 2;
    for (int i = 1; i <= balls->Count(); i++) {
        CBall* ball = balls->Get(i);
        float bx = ball->GetX();
        float by = ball->GetY();
        float r = ball->GetRadius();
        // For a box of 48 by 64 at (100, 32) the centre is (124, 64), and a ball of radius 10 hits
        // once its centre is within 42 of it. The first hit ends the search, and taking a life is
        // left to the caller.
        if (CircleRegion(m_x, m_y, x2, y2, bx, by, r) == REGION_INSIDE || Distance(cx, cy, bx, by) <= r + kBallReach)
            return true;
    }
    return false;
}

void CPlayerLogic::PickUpItems(CLinkedList<CItem>* items, CBallList* balls)
{
    int i = 1;
    while (i <= items->Count()) {
        CItem* item = items->Get(i);
        D3DXVECTOR2 corner = item->GetPosition();
        float x2 = corner.x + item->GetWidth();
        float y2 = corner.y + item->GetHeight();
        if (RectRegion(corner.x, corner.y, x2, y2, m_x, m_y, m_x + m_width, m_y + m_height) == REGION_INSIDE) {
            int kind = item->GetKind();
            ApplyItem(kind, balls);
            // Ladders have no case in ApplyItem and must stay in the list to be climbed.
            if (kind != ITEM_LADDER) {
                items->Remove(i); // the next item now has index i
                continue;
            }
        }
        i += 1;
    }
}

void CPlayerLogic::ApplyItem(int kind, CBallList* balls)
{
    switch (kind) {
    case ITEM_AMMO_SPREAD:
        // Adds to the stock without switching weapons; 12 units are 36 shots, three per fire.
        m_ammoSpread += 12;
        break;
    case ITEM_AMMO_STICKY:
        m_ammoSticky += 14;
        break;
    case ITEM_SPLITTER:
        balls->StartSplitting(500);
        break;
    }
}

void CPlayerLogic::SelectWeapon(int weapon)
{
    // The order matters: an empty spread weapon becomes sticky first, and the next test then
    // checks that choice too. With both empty the harpoon remains.
    if (weapon == SHOT_SPREAD && m_ammoSpread == 0)
        weapon = SHOT_STICKY;
    if (weapon == SHOT_STICKY && m_ammoSticky == 0)
        weapon = SHOT_HARPOON;
    m_weapon = weapon;
}

int CPlayerLogic::GetAmmo(int weapon) const
{
    if (weapon == SHOT_SPREAD)
        return m_ammoSpread;
    if (weapon == SHOT_STICKY)
        return m_ammoSticky;
    // For the harpoon 0 means uncounted, not empty.
    return 0;
}

void CPlayerLogic::SetAmmo(int weapon, int amount)
{
    if (weapon == SHOT_SPREAD)
        m_ammoSpread = amount;
    else if (weapon == SHOT_STICKY)
        m_ammoSticky = amount;
}

void CPlayerLogic::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void CPlayerLogic::SetShots(CLinkedList<CShot>* shots)
{
    // Resetting would delete the very shots about to be copied. Copies are needed because each
    // list deletes its own elements.
    if (shots == &m_shots)
        return;
    m_shots.Reset();
    for (int i = 1; i <= shots->Count(); i++)
        m_shots.Append(new CShot(*shots->Get(i)));
}
