/*
 * Draws the items of the field and single icons, with one sprite per item kind. Render walks the
 * list once, building ladders from stacked pieces and drawing each pick-up as one image, while
 * RenderIcon draws an image at a given place without an item. Positions come in with y growing
 * upward and are flipped against the screen height. The sprites are shared by all items of a kind,
 * so the translation is set before every draw.
 */
#include "world/item_set.h"

namespace {

const int kLadderPiece = 64; // the ladder image is 64 x 64
// Kinds start at 1 and the sprite array at 0, so a kind's sprite is at kind - 1; the loaders and
// both render methods rely on this.
const int kLadderSprite = ITEM_LADDER - 1;
const int kLastFieldSprite = ITEM_SPLITTER - 1; // the lives icon is never drawn on the field

} // namespace

CItemSet::CItemSet() {}

CItemSet::~CItemSet() {}

HRESULT CItemSet::LoadLadderTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                    D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                    D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_sprites[ITEM_LADDER - 1].Load(device, fileName, srcRect, rotation, rotationCentre, scaling,
                                           translation, colorKey, color);
}

HRESULT CItemSet::LoadSpreadAmmoTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect,
                                        float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                                        D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_sprites[ITEM_AMMO_SPREAD - 1].Load(device, fileName, srcRect, rotation, rotationCentre, scaling,
                                                translation, colorKey, color);
}

HRESULT CItemSet::LoadStickyAmmoTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect,
                                        float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                                        D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_sprites[ITEM_AMMO_STICKY - 1].Load(device, fileName, srcRect, rotation, rotationCentre, scaling,
                                                translation, colorKey, color);
}

HRESULT CItemSet::LoadSplitterTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect,
                                      float rotation, D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling,
                                      D3DXVECTOR2 translation, D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_sprites[ITEM_SPLITTER - 1].Load(device, fileName, srcRect, rotation, rotationCentre, scaling,
                                             translation, colorKey, color);
}

HRESULT CItemSet::LoadLifeTexture(IDirect3DDevice9** device, const char* fileName, RECT srcRect, float rotation,
                                  D3DXVECTOR2 rotationCentre, D3DXVECTOR2 scaling, D3DXVECTOR2 translation,
                                  D3DCOLOR colorKey, D3DCOLOR color)
{
    return m_sprites[ITEM_LIFE - 1].Load(device, fileName, srcRect, rotation, rotationCentre, scaling,
                                         translation, colorKey, color);
}

HRESULT CItemSet::Render(IDirect3DDevice9** device, IDirect3DSurface9** backBuffer, int height)
{
    const float screenHeight = static_cast<float>(height);
    // Opens the same range of sprites that the loop below can draw from, and the closing loop must
    // match it.
    for (int s = kLadderSprite; s <= kLastFieldSprite; s++)
        m_sprites[s].BeginBatch();

    for (int i = 1; i <= m_list.Count(); i++) {
        const CItem& item = *m_list.Get(i);
        int kind = item.GetKind();
        if (kind == ITEM_LADDER) {
            // Kinds outside ladder to splitter match neither branch and draw nothing; kind 0 would
            // otherwise index before the array.
            DrawLadder(item, screenHeight, device, backBuffer);
        } else if (kind >= ITEM_AMMO_SPREAD && kind <= ITEM_SPLITTER) {
            // Pick-ups show at their image's size, top-left corner on the item's.
            D3DXVECTOR2 corner = item.GetPosition();
            CSprite& sprite = m_sprites[kind - 1];
            sprite.SetTranslation(D3DXVECTOR2(corner.x, screenHeight - (corner.y + item.GetHeight())));
            sprite.Draw(device, backBuffer);
        }
    }

    for (int s = kLadderSprite; s <= kLastFieldSprite; s++)
        m_sprites[s].EndBatch();
    return S_OK;
}

// Whole 64-px pieces from the ladder's foot upward, then the image's top rows for the rest
// up to the ladder's top edge. Every piece is the image's full width, whatever the ladder's.
void CItemSet::DrawLadder(const CItem& item, float screenHeight, IDirect3DDevice9** device,
                          IDirect3DSurface9** backBuffer)
{
    // The pieces are spaced 64 px apart, so they meet without gaps or overlap only if the ladder
    // texture was loaded with a scaling of 1.
    CSprite& sprite = m_sprites[kLadderSprite];
    D3DXVECTOR2 foot = item.GetPosition();
    int h = item.GetHeight();
    RECT source;
    SetRect(&source, 0, 0, 0, 0);
    // Clears the cut that a previous ladder may have left on the shared sprite, before any full
    // piece is drawn.
    sprite.SetSourceRect(source);

    if (h >= kLadderPiece) {
        int n = h / kLadderPiece;
        for (int j = 1; j <= n; j++) {
            // The translation is a piece's top edge, so piece j hangs from 64 * j above the foot.
            // With the foot at y 50, a height of 150 and a 600 px screen, the full pieces start at
            // 486 and 422, and the last 22 rows at 400.
            sprite.SetTranslation(D3DXVECTOR2(foot.x, screenHeight - (foot.y + kLadderPiece * j)));
            sprite.Draw(device, backBuffer);
        }
        int rem = h % kLadderPiece;
        // An exact multiple of 64, such as 128, is already complete and needs no cut piece.
        if (rem <= 0)
            return;
        SetRect(&source, 0, 0, kLadderPiece, rem);
    } else {
        // A ladder shorter than one piece is a single cut: height 40 shows the top 40 rows.
        SetRect(&source, 0, 0, kLadderPiece, h);
    }
    sprite.SetSourceRect(source);
    sprite.SetTranslation(D3DXVECTOR2(foot.x, screenHeight - (foot.y + h)));
    sprite.Draw(device, backBuffer);
}

HRESULT CItemSet::RenderIcon(int kind, float x, float y, IDirect3DDevice9** device,
                             IDirect3DSurface9** backBuffer, int height)
{
    // Ladders are refused because their sprite may still carry a cut source rectangle. The lives
    // icon is accepted here, unlike in Render. A refused kind still returns S_OK.
    if (kind < ITEM_AMMO_SPREAD || kind > ITEM_LIFE)
        return S_OK;
    CSprite& sprite = m_sprites[kind - 1];
    // Here y is the icon's top edge, not its bottom as for an item, so no height is added: y 40 on
    // a 600 px screen gives 560.
    sprite.SetTranslation(D3DXVECTOR2(x, static_cast<float>(height) - y));
    sprite.Draw(device, backBuffer);
    return S_OK;
}
