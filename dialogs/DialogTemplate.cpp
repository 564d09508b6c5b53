// The in-memory dialog template. Its layout is the window system's:
//
//   header: style, extended style, item count (16 bits), x, y, cx, cy
//           (16 bits each), then menu, class and caption as wide texts with
//           terminators (an empty text is a single 0: none), then point size
//           and font name only with DS_SETFONT;
//   items:  each on a four-byte boundary: style, extended style, x, y, cx,
//           cy, id, class and text as wide texts, and a 16-bit 0 (no
//           creation data).
//
// All values are little-endian, as the window system reads them.
#include "dialogs/DialogTemplate.h"

#include <cstdint>

#include "platform/PlatformFiles.h"
#include "platform/PlatformUser.h"

namespace {

DialogTemplateAllocator pAllocate = nullptr;

// Offset of the item count in the header.
constexpr std::size_t ITEM_COUNT_OFFSET = 8;

BYTE* PutWord(BYTE* p, const BYTE* pLimit, WORD w) {
  if (p == nullptr || pLimit - p < 2) return nullptr;
  p[0] = static_cast<BYTE>(w & 0xFF);
  p[1] = static_cast<BYTE>(w >> 8);
  return p + 2;
}

BYTE* PutDword(BYTE* p, const BYTE* pLimit, DWORD dw) {
  p = PutWord(p, pLimit, static_cast<WORD>(dw & 0xFFFF));
  return PutWord(p, pLimit, static_cast<WORD>(dw >> 16));
}

// A null text is written like an empty one: a single terminator.
BYTE* PutText(BYTE* p, const BYTE* pLimit, const char16_t* szText) {
  if (szText != nullptr) {
    for (; *szText != u'\0'; ++szText) p = PutWord(p, pLimit, static_cast<WORD>(*szText));
  }
  return PutWord(p, pLimit, 0);
}

// Table units to dialog units: x times 8 over the horizontal base unit, y
// times 16 over the vertical one, the remainder dropped.
short Horizontal(WORD value, int bx) { return static_cast<short>(static_cast<int>(value) * 8 / bx); }
short Vertical(WORD value, int by) { return static_cast<short>(static_cast<int>(value) * 16 / by); }

}  // namespace

void SetDialogTemplateAllocator(DialogTemplateAllocator allocator) { pAllocate = allocator; }

BYTE* AlignToDword(BYTE* pPos) {
  auto address = reinterpret_cast<std::uintptr_t>(pPos);
  return pPos + ((4 - (address & 3)) & 3);
}

BYTE* WriteDialogHeader(BYTE* pBlock, const BYTE* pLimit, DWORD dwStyle, short x, short y, short cx, short cy,
                        const char16_t* szMenuName, const char16_t* szClassName, const char16_t* szCaption,
                        short iPointSize, const char16_t* szFontName) {
  BYTE* p = PutDword(pBlock, pLimit, dwStyle);
  p = PutDword(p, pLimit, 0);  // extended style
  p = PutWord(p, pLimit, 0);   // item count, counted as the items are written
  p = PutWord(p, pLimit, static_cast<WORD>(x));
  p = PutWord(p, pLimit, static_cast<WORD>(y));
  p = PutWord(p, pLimit, static_cast<WORD>(cx));
  p = PutWord(p, pLimit, static_cast<WORD>(cy));
  p = PutText(p, pLimit, szMenuName);
  p = PutText(p, pLimit, szClassName);
  p = PutText(p, pLimit, szCaption);
  if ((dwStyle & DS_SETFONT) != 0) {
    p = PutWord(p, pLimit, static_cast<WORD>(iPointSize));
    p = PutText(p, pLimit, szFontName);
  }
  return p;
}

BYTE* WriteDialogItem(BYTE* pPos, const BYTE* pLimit, const DialogItemRect& rc, WORD id, DWORD dwStyle,
                      const char16_t* szClassName, const char16_t* szText) {
  BYTE* p = PutDword(pPos, pLimit, dwStyle | WS_CHILD);
  p = PutDword(p, pLimit, 0);  // extended style
  p = PutWord(p, pLimit, static_cast<WORD>(rc.x));
  p = PutWord(p, pLimit, static_cast<WORD>(rc.y));
  p = PutWord(p, pLimit, static_cast<WORD>(rc.cx));
  p = PutWord(p, pLimit, static_cast<WORD>(rc.cy));
  p = PutWord(p, pLimit, id);
  p = PutText(p, pLimit, szClassName);
  p = PutText(p, pLimit, szText);
  return PutWord(p, pLimit, 0);  // no creation data
}

HGLOBAL BuildDialogTemplateFromSpec(const DialogSpec& spec, const DialogControlSpec* pControls,
                                    LONG lBaseUnits, std::size_t* pLength) {
  int bx = LOWORD(static_cast<DWORD>(lBaseUnits));
  int by = HIWORD(static_cast<DWORD>(lBaseUnits));
  // A window system that answered no base units would make every size a
  // division by zero; such a dialog cannot be laid out at all.
  if (bx == 0 || by == 0) return nullptr;

  HGLOBAL hBlock = (pAllocate != nullptr ? pAllocate : GlobalAlloc)(GPTR, DIALOG_TEMPLATE_BLOCK_SIZE);
  if (hBlock == nullptr) return nullptr;
  auto* pBlock = static_cast<BYTE*>(GlobalLock(hBlock));
  if (pBlock == nullptr || AlignToDword(pBlock) != pBlock) {
    if (pBlock != nullptr) GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    return nullptr;
  }
  const BYTE* pLimit = pBlock + DIALOG_TEMPLATE_BLOCK_SIZE;

  BYTE* p = WriteDialogHeader(pBlock, pLimit, spec.dwStyle, spec.x, spec.y, Horizontal(spec.cx, bx),
                              Vertical(spec.cy, by), spec.szMenuName, spec.szClassName, spec.szCaption,
                              spec.iPointSize, spec.szFontName);
  WORD nItems = 0;
  for (const DialogControlSpec* c = pControls; p != nullptr && c != nullptr && c->szClassName != nullptr;
       ++c) {
    DialogItemRect rc = {Horizontal(c->x, bx), Vertical(c->y, by), Horizontal(c->cx, bx),
                         Vertical(c->cy, by)};
    p = AlignToDword(p);
    p = WriteDialogItem(p, pLimit, rc, c->id, c->dwStyle, c->szClassName, c->szText);
    ++nItems;
    PutWord(pBlock + ITEM_COUNT_OFFSET, pLimit, nItems);
  }
  if (p == nullptr) {
    // Half a template is worse than none: the window system would read past
    // what was written.
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    return nullptr;
  }
  if (pLength != nullptr) *pLength = static_cast<std::size_t>(p - pBlock);
  GlobalUnlock(hBlock);
  return hBlock;
}

HGLOBAL BuildDialogTemplate(int iDialog) {
  if (iDialog < 0 || iDialog >= DIALOG_COUNT) return nullptr;
  const DialogSpecEntry& entry = DialogSpecTable[iDialog];
  if (entry.pDialog == nullptr) return nullptr;
  return BuildDialogTemplateFromSpec(*entry.pDialog, entry.pControls, GetDialogBaseUnits());
}
