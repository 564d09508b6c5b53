// Builds the standard in-memory dialog template (a header followed by one
// item per control, each item on a four-byte boundary, all texts wide with
// their terminators) from a dialog's DialogSpec and its controls.
#pragma once

#include <cstddef>

#include "dialogs/DialogSpec.h"
#include "platform/PlatformTypes.h"

// The size of the zero-filled block a template is written into; the largest
// of the program's templates needs less than a fifth of it.
constexpr std::size_t DIALOG_TEMPLATE_BLOCK_SIZE = 4096;

// A control's rectangle after conversion to dialog units.
struct DialogItemRect {
  short x;
  short y;
  short cx;
  short cy;
};

// The template of dialog iDialog (0 to 13) with the system's dialog base
// units. nullptr when the block cannot be allocated, the number is unknown or
// the dialog tables are not registered. The caller frees the block with GlobalFree.
HGLOBAL BuildDialogTemplate(int iDialog);

// The same from any DialogSpec, with the base units given (low half horizontal,
// high half vertical), so the conversion can be checked for any system font.
// nullptr also when the template would not fit its block. *pLength, when
// given, receives the bytes used (from the block's start to the end of the
// last item).
HGLOBAL BuildDialogTemplateFromSpec(const DialogSpec& spec, const DialogControlSpec* pControls,
                                    LONG lBaseUnits, std::size_t* pLength = nullptr);

// Writes the header at the start of the block, with the item count 0 and the
// size already converted. Answers the position after it, or nullptr when it
// would pass pLimit.
BYTE* WriteDialogHeader(BYTE* pBlock, const BYTE* pLimit, DWORD dwStyle, short x, short y, short cx, short cy,
                        const char16_t* szMenuName, const char16_t* szClassName, const char16_t* szCaption,
                        short iPointSize, const char16_t* szFontName);

// Writes one item at pPos, which must already lie on a four-byte boundary;
// WS_CHILD is added to the style. Answers the position after it, or nullptr
// when it would pass pLimit.
BYTE* WriteDialogItem(BYTE* pPos, const BYTE* pLimit, const DialogItemRect& rc, WORD id, DWORD dwStyle,
                      const char16_t* szClassName, const char16_t* szText);

// The position rounded up to the next multiple of four. The block itself
// starts on such a boundary, so this is also the offset rounded up.
BYTE* AlignToDword(BYTE* pPos);

// Tests replace the allocation to see how a failed one is handled; nullptr
// restores GlobalAlloc.
using DialogTemplateAllocator = HGLOBAL (*)(UINT uFlags, std::size_t dwBytes);
void SetDialogTemplateAllocator(DialogTemplateAllocator allocator);
