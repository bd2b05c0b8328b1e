// The rules of one player: its box on the field, its shots, weapon and ammunition, score and
// lives, and what it does in every logic tick (walking, ladders, falling, firing, pick-ups, hits).
#pragma once

#include "platform/d3dx9.h"
#include "world/linked_list.h"
#include "world/shot.h"

class CBallList;
class CItem;
class CWall;

// A movement code for Move, kept as the player's state.
enum EMove : int {
    MOVE_NONE = 0,
    MOVE_DOWN = 1,
    MOVE_LEFT = 2,
    MOVE_RIGHT = 3,
    MOVE_UP = 4,
};

class CPlayerLogic {
public:
    CPlayerLogic();
    virtual ~CPlayerLogic();

    void Init(float x, float y, int width, int height, int fireDelay);
    // Updates every shot once; ended shots are removed and their points and items applied.
    void UpdateShots(CLinkedList<CWall>* walls, CBallList* balls, CLinkedList<CItem>* items);
    void Fire(int now);
    void ClearShots();
    bool Move(int code, CLinkedList<CWall>* walls, CLinkedList<CItem>* items);
    void ApplyGravity(CLinkedList<CWall>* walls, CLinkedList<CItem>* items);
    bool HitByBall(CBallList* balls);
    void PickUpItems(CLinkedList<CItem>* items, CBallList* balls);
    void ApplyItem(int kind, CBallList* balls);
    // Falls back to the next weapon that has ammunition; the harpoon is always granted.
    void SelectWeapon(int weapon);
    int GetAmmo(int weapon) const;
    void SetAmmo(int weapon, int amount);

    D3DXVECTOR2 GetPosition() const { return D3DXVECTOR2(m_x, m_y); }
    void SetPosition(float x, float y);
    D3DXVECTOR2 GetFarCorner() const { return D3DXVECTOR2(m_x + m_width, m_y + m_height); }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    CLinkedList<CShot>& GetShots() { return m_shots; }
    // Releases the player's shots and puts copies of the given list's shots in their place;
    // the given list keeps its own.
    void SetShots(CLinkedList<CShot>* shots);
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    bool IsInAir() const { return m_inAir; }
    void SetInAir(bool inAir) { m_inAir = inAir; }
    int GetScore() const { return m_score; }
    void SetScore(int score) { m_score = score; }
    int GetWeapon() const { return m_weapon; }
    int GetFacing() const { return m_facing; }
    int GetFireDelay() const { return m_fireDelay; }
    void SetFireDelay(int seconds) { m_fireDelay = seconds * 1000; }
    int GetLives() const { return m_lives; }
    void SetLives(int lives) { m_lives = lives; }

protected:
    float m_x; // left edge of the box
    float m_y; // bottom edge of the box, the feet
    int m_width;
    int m_height;
    CLinkedList<CShot> m_shots; // in the order fired
    int m_state;                // EMove: the last movement code
    int m_facing;               // MOVE_LEFT or MOVE_RIGHT
    bool m_inAir;
    int m_score;
    int m_weapon;       // EShotKind of the selected weapon
    bool m_onLadder;    // result of the last ladder test
    int m_lastShotTime; // ms; 0 means no shot since Init
    int m_fireDelay;    // ms between two fires of the harpoons
    int m_ammoSpread;
    int m_ammoSticky;
    int m_lives;

private:
    void FindLadder(CLinkedList<CItem>* items, float* dDown, float* dUp);
};
