// Reads an in-memory dialog template into its header and items.
#include "platform/gui/dialogs/DialogTemplateReader.h"

#include <cstdint>

namespace {

// Decodes a template in one forward pass, with each field read through a cursor that is held to a
// byte limit. The header comes first, then the font if the style announces one, then as many items
// as the header counted. The first read that fails ends the pass with false, and the output may
// then be partly filled. Creation data is not copied: items point into the template, which must
// outlive their use of it.
constexpr WORD ORDINAL_MARK = 0xFFFF;
// The extended template starts with version 1 and this signature; its
// layout differs throughout and no caller builds one.
constexpr DWORD EXTENDED_SIGNATURE = 0xFFFF0001;

// A cursor over the template that refuses to go past the byte limit.
class Cursor {
 public:
  explicit Cursor(const BYTE* pStart) : pBase(pStart), pPos(pStart) {}

  bool Word(WORD* pw) {
    if (!Fits(2)) return false;
    *pw = static_cast<WORD>(pPos[0] | (pPos[1] << 8));
    pPos += 2;
    return true;
  }
  bool Short(short* pi) {
    WORD w = 0;
    if (!Word(&w)) return false;
    *pi = static_cast<short>(w);
    return true;
  }
  // The low word comes first: 0x0080 then 0x9000 gives 0x90000080.
  bool Dword(DWORD* pdw) {
    WORD lo = 0, hi = 0;
    if (!Word(&lo) || !Word(&hi)) return false;
    *pdw = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
    return true;
  }
  bool Text(QString* ps) {
    ps->clear();
    // The bound is inclusive to leave room for the closing zero after MAX_TEXT characters; a
    // longer text fails and is not cut short.
    for (int i = 0; i <= DialogTemplateReader::MAX_TEXT; ++i) {
      WORD w = 0;
      if (!Word(&w)) return false;
      if (w == 0) return true;
      ps->append(QChar(static_cast<char16_t>(w)));
    }
    return false;
  }
  bool Name(TemplateName* pName) {
    *pName = TemplateName{};
    WORD w = 0;
    if (!Fits(2)) return false;
    // Looks at the word without moving past it, because unless it is the mark it is already the
    // text's first character, or the zero of an empty one, and Text must read it again.
    w = static_cast<WORD>(pPos[0] | (pPos[1] << 8));
    if (w == ORDINAL_MARK) {
      pPos += 2;
      pName->bOrdinal = true;
      return Word(&pName->wOrdinal);
    }
    return Text(&pName->sText);
  }
  bool Skip(std::size_t n) {
    if (!Fits(n)) return false;
    pPos += n;
    return true;
  }
  // Items start on four-byte boundaries of memory, as the builder puts them.
  bool AlignToDword() {
    const auto address = reinterpret_cast<std::uintptr_t>(pPos);
    // An address ending in 2 skips 2 bytes; for one already aligned, 4 - 0 is masked to 0 and
    // nothing is skipped.
    return Skip((4 - (address & 3)) & 3);
  }
  const BYTE* Position() const { return pPos; }

 private:
  bool Fits(std::size_t n) const {
    // Counted from the template's start, so a read may end exactly on the limit.
    return static_cast<std::size_t>(pPos - pBase) + n <= DialogTemplateReader::MAX_BYTES;
  }
  const BYTE* pBase;
  const BYTE* pPos;
};

bool ReadItem(Cursor& cursor, DialogItemTemplate* pItem) {
  // The order of these reads is the item's layout, and the chain stops at the first failure.
  // Alignment comes first because the texts and data before an item can end between boundaries.
  if (!cursor.AlignToDword() || !cursor.Dword(&pItem->dwStyle) || !cursor.Dword(&pItem->dwExStyle) ||
      !cursor.Short(&pItem->x) || !cursor.Short(&pItem->y) || !cursor.Short(&pItem->cx) ||
      !cursor.Short(&pItem->cy) || !cursor.Word(&pItem->wId) || !cursor.Name(&pItem->className) ||
      !cursor.Name(&pItem->text)) {
    return false;
  }
  WORD cbData = 0;
  if (!cursor.Word(&cbData)) return false;
  // The size counts itself, so the data proper is two bytes shorter.
  if (cbData > 2) {
    pItem->pCreationData = cursor.Position();
    // A stored size of 10 means 8 bytes of data; 0 or 2 means none and leaves the pointer as it
    // was.
    pItem->cbCreationData = static_cast<WORD>(cbData - 2);
    if (!cursor.Skip(cbData - 2u)) return false;
  }
  // A class must be named, or there is nothing to make.
  return !pItem->className.IsEmpty();
}

}  // namespace

bool DialogTemplateReader::Read(const void* pTemplate, DialogTemplateData* pData) {
  if (pTemplate == nullptr || pData == nullptr) return false;
  *pData = DialogTemplateData{};
  Cursor cursor(static_cast<const BYTE*>(pTemplate));
  WORD nItems = 0;
  if (!cursor.Dword(&pData->dwStyle)) return false;
  if (pData->dwStyle == EXTENDED_SIGNATURE) return false;
  if (!cursor.Dword(&pData->dwExStyle) || !cursor.Word(&nItems) || !cursor.Short(&pData->x) ||
      !cursor.Short(&pData->y) || !cursor.Short(&pData->cx) || !cursor.Short(&pData->cy) ||
      !cursor.Name(&pData->menu) || !cursor.Name(&pData->className) || !cursor.Name(&pData->caption)) {
    return false;
  }
  // The font fields are present only with this style bit; reading them without it would consume
  // the start of the first item.
  if ((pData->dwStyle & DS_SETFONT) != 0) {
    if (!cursor.Word(&pData->wPointSize) || !cursor.Text(&pData->sFontName)) return false;
  }
  pData->items.resize(nItems);
  for (DialogItemTemplate& item : pData->items) {
    if (!ReadItem(cursor, &item)) return false;
  }
  return true;
}

// Maps the predefined class atoms to lower-case class names; an atom outside the table gives a
// null string.
QString DialogTemplateReader::ClassOfAtom(WORD wAtom) {
  switch (wAtom) {
    case 0x0080:
      return QStringLiteral("button");
    case 0x0081:
      return QStringLiteral("edit");
    case 0x0082:
      return QStringLiteral("static");
    case 0x0083:
      return QStringLiteral("listbox");
    case 0x0084:
      return QStringLiteral("scrollbar");
    case 0x0085:
      return QStringLiteral("combobox");
    default:
      return QString();
  }
}
