// The in-memory templates: the exact bytes of a small dialog, the unit
// conversion for two system fonts, and every dialog's template against its
// description.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialogs/DialogSpec.h"
#include "dialogs/DialogTemplate.h"
#include "platform/Platform.h"
#include "tests/dialogs/TemplateReader.h"

namespace {

// Builds dialog templates in memory and checks them in two ways: byte by byte against templates
// written by hand, and field by field after reading them back. Built holds one template block for
// the length of a scope, and Bytes composes the expected data in the order the builder lays it
// out. The fixture registers the dialog descriptions first, because the tests look them up through
// DialogSpecTable. Reading a block takes a fixed order: check that the handle is not null, lock it
// through Built::Bytes, read, then unlock. The last tests cover refused input and the alignment
// helper on its own.
constexpr LONG UNITS_8_16 = 8 | (16 << 16);
// Base units travel in one LONG, the horizontal unit in the low word and the vertical one in the
// high word: 7 x 16 is 16 * 65536 + 7 = 1048583.
constexpr LONG UNITS_7_16 = 7 | (16 << 16);

// A built template, freed at the end of the test.
class Built {
 public:
  // The builder returns the block and reports the used bytes through the pointer to length. A
  // refused template leaves hBlock null, so tests check the handle before they lock it.
  Built(const DialogSpec& spec, const DialogControlSpec* pControls, LONG lUnits)
      : hBlock(BuildDialogTemplateFromSpec(spec, pControls, lUnits, &length)) {}
  // Takes the description and its control list from the same table row, so the two cannot be mixed
  // up. The number indexes the table directly and must lie from 0 to DIALOG_COUNT - 1.
  explicit Built(int iDialog, LONG lUnits)
      : Built(*DialogSpecTable[iDialog].pDialog, DialogSpecTable[iDialog].pControls, lUnits) {}
  ~Built() {
    if (hBlock != nullptr) GlobalFree(hBlock);
  }
  // A copy would hold the same handle, and both destructors would free it.
  Built(const Built&) = delete;
  Built& operator=(const Built&) = delete;

  // Each call locks the block, so a caller matches it with one GlobalUnlock once it has finished
  // with the pointer.
  const std::uint8_t* Bytes() const { return static_cast<const std::uint8_t*>(GlobalLock(hBlock)); }

  // Declared first: the constructor of hBlock writes it.
  std::size_t length = 0;
  // Must stay below length. Members are initialised in the order they are declared, so with hBlock
  // first the "= 0" of length would run after the build and wipe out the reported size.
  HGLOBAL hBlock;
};

// Hand-written template bytes, little-endian.
struct Bytes {
  std::vector<std::uint8_t> v;
  // Low byte first: W(154) appends 0x9A, 0x00. Returning the object lets a whole record be chained
  // in template order.
  Bytes& W(unsigned w) {
    v.push_back(static_cast<std::uint8_t>(w & 0xFF));
    v.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    return *this;
  }
  // Low word first, so D(0x50000001) appends 01 00 00 50.
  Bytes& D(unsigned long d) { return W(d & 0xFFFF).W((d >> 16) & 0xFFFF); }
  // Writes one 16-bit unit per character and a zero word at the end, so "BUTTON" takes 7 * 2 = 14
  // bytes and an empty text still takes 2. The cast to unsigned char keeps a negative char from
  // spreading its sign into the high byte.
  Bytes& T(const char* sz) {
    for (; *sz != '\0'; ++sz) W(static_cast<unsigned char>(*sz));
    return W(0);
  }
  Bytes& Pad(int n) {
    v.insert(v.end(), static_cast<std::size_t>(n), 0);
    return *this;
  }
};

class DialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDialogSpecs(); }
};

// The start-up choice is the smallest dialog: two buttons and the corner
// mark. Every offset and every pad below is worked out by hand.
Bytes StartChoiceBytes(unsigned cx, unsigned buttonX, unsigned buttonCx) {
  // Only the dialog's width and the buttons' x and width are parameters. The vertical numbers are
  // fixed here, so the bytes hold only for base units with a vertical 16.
  Bytes b;
  b.D(0x80800000).D(0).W(3).W(0).W(0).W(cx).W(154);  // popup, border; 3 items; 170 x 154
  b.W(0).W(0).W(0);                                  // no menu, system class, no caption
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(b.v.size(), 24u);                        // already on a four-byte boundary
  b.D(0x50000001).D(0).W(buttonX).W(134).W(buttonCx).W(14).W(1).T("BUTTON").T("&Open Existing Account").W(0);
  EXPECT_EQ(b.v.size(), 104u);  // 24 + 18 + 14 + 46 + 2, on a boundary
  b.D(0x50000000).D(0).W(buttonX).W(116).W(buttonCx).W(14).W(2).T("BUTTON").T("Create &New Account").W(0);
  // 104 + 18 + 14 + 40 + 2 = 178, which is not a multiple of four, so the next item needs two
  // bytes of padding.
  EXPECT_EQ(b.v.size(), 178u);
  b.Pad(2);  // to 180
  // The size of 1 x 1 is written as a constant because 1 * 8 / 7 is still 1 in whole units.
  b.D(0x50000006).D(0).W(0).W(0).W(1).W(1).W(845).T("static").T("").W(0);
  EXPECT_EQ(b.v.size(), 216u);
  return b;
}

TEST_F(DialogTemplateTest, StartChoiceTemplateMatchesHandComputedBytes) {
  struct Case {
    const char* szName;
    LONG lUnits;
    unsigned cx, buttonX, buttonCx;
  };
  // With 7 x 16 the horizontal values grow by 8/7, cut to whole units:
  // 170 -> 194, 11 -> 12, 148 -> 169; 1 stays 1.
  const Case aCases[] = {
      {"8 x 16", UNITS_8_16, 170, 11, 148},
      {"7 x 16", UNITS_7_16, 194, 12, 169},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    Built built(DLG_START_CHOICE, c.lUnits);
    ASSERT_NE(built.hBlock, nullptr);
    Bytes expected = StartChoiceBytes(c.cx, c.buttonX, c.buttonCx);
    // The lengths are compared first, so the byte loop below stays inside the expected data and a
    // wrong size is reported as such.
    ASSERT_EQ(built.length, expected.v.size());
    const std::uint8_t* p = built.Bytes();
    for (std::size_t i = 0; i < expected.v.size(); ++i) {
      ASSERT_EQ(p[i], expected.v[i]) << "byte " << i;
    }
    // The rest of the block stays as it was allocated: zero.
    for (std::size_t i = expected.v.size(); i < DIALOG_TEMPLATE_BLOCK_SIZE; ++i) ASSERT_EQ(p[i], 0) << i;
    GlobalUnlock(built.hBlock);
  }
}

TEST_F(DialogTemplateTest, EveryTemplateCarriesItsDescriptionInDialogUnits) {
  struct Units {
    LONG lUnits;
    int bx, by;
  };
  // The 6 x 13 pair is the one that changes vertical values too: a height of 99 becomes 99 * 16 /
  // 13 = 121, and a width of 122 becomes 122 * 8 / 6 = 162.
  const Units aUnits[] = {{UNITS_8_16, 8, 16}, {UNITS_7_16, 7, 16}, {6 | (13 << 16), 6, 13}};
  for (const Units& u : aUnits) {
    for (int n = 0; n < DIALOG_COUNT; ++n) {
      SCOPED_TRACE(testing::Message() << "dialog " << n << " units " << u.bx << " x " << u.by);
      const DialogSpec& spec = *DialogSpecTable[n].pDialog;
      Built built(n, u.lUnits);
      ASSERT_NE(built.hBlock, nullptr);
      TemplateHeader h = ReadTemplate(built.Bytes());
      GlobalUnlock(built.hBlock);
      // The length found by reading must agree with the one the builder reported.
      EXPECT_EQ(h.length, built.length);
      EXPECT_EQ(h.dwStyle, spec.dwStyle);
      EXPECT_EQ(h.dwExStyle, 0u);
      EXPECT_EQ(h.x, 0);
      EXPECT_EQ(h.y, 0);
      EXPECT_EQ(h.cx, spec.cx * 8 / u.bx);
      EXPECT_EQ(h.cy, spec.cy * 16 / u.by);
      EXPECT_EQ(h.sCaption, std::u16string(spec.szCaption));
      EXPECT_TRUE(h.sMenu.empty());
      EXPECT_TRUE(h.sClass.empty());
      std::size_t nControls = 0;
      // A control list has no count; an entry with a null class name ends it.
      for (const DialogControlSpec* c = DialogSpecTable[n].pControls; c->szClassName != nullptr; ++c) {
        // Stops the test before the index below runs past the items that were read.
        ASSERT_LT(nControls, h.aItems.size());
        const TemplateItem& item = h.aItems[nControls++];
        EXPECT_EQ(item.offset % 4, 0u);
        EXPECT_EQ(item.id, c->id);
        // The builder adds WS_CHILD itself, so the descriptions need not carry it.
        EXPECT_EQ(item.dwStyle, c->dwStyle | WS_CHILD);
        EXPECT_EQ(item.dwExStyle, 0u);
        EXPECT_EQ(item.x, c->x * 8 / u.bx);
        EXPECT_EQ(item.y, c->y * 16 / u.by);
        EXPECT_EQ(item.cx, c->cx * 8 / u.bx);
        EXPECT_EQ(item.cy, c->cy * 16 / u.by);
        EXPECT_EQ(item.sClass, std::u16string(c->szClassName));
        EXPECT_EQ(item.sText, std::u16string(c->szText));
        EXPECT_EQ(item.cbExtra, 0);
      }
      // The loop would not notice surplus items; comparing the header's count with the number of
      // described controls does.
      EXPECT_EQ(h.nItems, nControls);
      // Every list ends with the white corner mark.
      ASSERT_FALSE(h.aItems.empty());
      // The check for an empty list comes first because back() on an empty vector is undefined.
      const TemplateItem& last = h.aItems.back();
      EXPECT_EQ(last.id, IDC_CORNER_MARK);
      EXPECT_EQ(last.dwStyle, WS_CHILD | WS_VISIBLE | SS_WHITERECT);
      EXPECT_EQ(last.sClass, u"static");
      EXPECT_EQ(last.x, 0);
      EXPECT_EQ(last.y, 0);
      // The mark is one unit each way, and whole-number division keeps it at 1 for all three
      // pairs: 8 / 7, 8 / 6 and 16 / 13 all give 1.
      EXPECT_EQ(last.cx, 8 / u.bx);
      EXPECT_EQ(last.cy, 16 / u.by);
    }
  }
}

TEST_F(DialogTemplateTest, SevenBySixteenWidensHorizontalValuesOnly) {
  // The familiar button: a width of 31 becomes 35, its height 14 stays.
  Built built(DLG_ACCOUNT_NAME, UNITS_7_16);
  TemplateHeader h = ReadTemplate(built.Bytes());
  GlobalUnlock(built.hBlock);
  ASSERT_GE(h.aItems.size(), 2u);
  EXPECT_EQ(h.aItems[1].id, 1);
  EXPECT_EQ(h.aItems[1].x, 29);  // 26 * 8 / 7 = 29.7
  // The vertical unit is 16, so 38 * 16 / 16 leaves the value as described.
  EXPECT_EQ(h.aItems[1].y, 38);
  EXPECT_EQ(h.aItems[1].cx, 35);  // 31 * 8 / 7 = 35.4
  EXPECT_EQ(h.aItems[1].cy, 14);
  EXPECT_EQ(h.cx, 139);  // 122 * 8 / 7 = 139.4
  EXPECT_EQ(h.cy, 99);
}

TEST_F(DialogTemplateTest, EveryTemplateFitsBetween216And764Bytes) {
  // Starts at the block's size so that the lengths of the templates can only lower it.
  std::size_t smallest = DIALOG_TEMPLATE_BLOCK_SIZE;
  std::size_t largest = 0;
  for (int n = 0; n < DIALOG_COUNT; ++n) {
    Built built(n, UNITS_8_16);
    ASSERT_NE(built.hBlock, nullptr) << n;
    EXPECT_GE(built.length, 216u) << n;
    EXPECT_LE(built.length, 764u) << n;
    smallest = std::min(smallest, built.length);
    largest = std::max(largest, built.length);
  }
  EXPECT_EQ(smallest, 216u);  // the start-up choice
}

TEST_F(DialogTemplateTest, TableHoldsTheDialogsUnderTheirNumbers) {
  struct Case {
    int n;
    const char16_t* szCaption;
    WORD cx, cy;
    DWORD dwStyle;
    std::size_t nControls;  // with the corner mark
  };
  const DWORD caption = WS_POPUP | WS_CAPTION;
  const Case aCases[] = {
      {0, u"Print Range", 136, 119, caption, 10},
      {1, u"Open Existing Account", 122, 99, caption, 7},
      {2, u"Delete Account Verification", 122, 102, caption, 10},
      {3, u"Delete Existing Account", 122, 99, caption, 7},
      {4, u"Create New Account", 122, 99, caption, 7},
      {5, u"Create New Account", 112, 99, caption, 8},
      {6, u"Create New Account", 112, 90, caption, 8},
      {7, u"Edit Credit Limit", 112, 64, caption, 6},
      {8, u"Create New Account", 112, 99, caption, 8},
      {9, u"", 170, 154, WS_POPUP | WS_BORDER, 3},
      {10, u"Printing", 100, 76, caption | WS_VISIBLE, 5},
      {11, u"About", 139, 175, caption, 10},
      {12, u"Balance Account", 112, 99, caption, 8},
      {13, u"Tavrenn", 112, 58, caption, 4},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.n);
    const DialogSpec& spec = *DialogSpecTable[c.n].pDialog;
    EXPECT_EQ(std::u16string(spec.szCaption), std::u16string(c.szCaption));
    EXPECT_EQ(spec.cx, c.cx);
    EXPECT_EQ(spec.cy, c.cy);
    EXPECT_EQ(spec.dwStyle, c.dwStyle);
    // Without DS_SETFONT a dialog is laid out in the system font, which is why its values are
    // converted with base units.
    EXPECT_EQ(spec.dwStyle & DS_SETFONT, 0u);
    // Counts up to the null class name, so the end entry is left out and the corner mark is
    // included.
    std::size_t n = 0;
    while (GetDialogControls(c.n)[n].szClassName != nullptr) ++n;
    EXPECT_EQ(n, c.nControls);
  }
  // The numbers just outside the table on either side give null instead of a list.
  EXPECT_EQ(GetDialogControls(-1), nullptr);
  EXPECT_EQ(GetDialogControls(DIALOG_COUNT), nullptr);
}

TEST_F(DialogTemplateTest, ControlListsFollowTheirDialogs) {
  // Dialog 3 is dialog 1 in another order; dialog 7 is dialog 6 without its
  // prompt and separator.
  auto Find = [](int n, WORD id) -> const DialogControlSpec* {
    // Returns the first control with the id, or null when the list ends without one, which the
    // checks for absent ids below rely on.
    for (const DialogControlSpec* c = GetDialogControls(n); c->szClassName != nullptr; ++c) {
      if (c->id == id) return c;
    }
    return nullptr;
  };
  struct Pair {
    int a, b;
    std::vector<WORD> aIds;
  };
  const Pair aPairs[] = {{1, 3, {2110, 2113, 1, 2, 2500, 2501, 845}}, {6, 7, {2120, 1, 2, 2500, 2502, 845}}};
  for (const Pair& p : aPairs) {
    for (WORD id : p.aIds) {
      SCOPED_TRACE(testing::Message() << p.a << "/" << p.b << " id " << id);
      const DialogControlSpec* a = Find(p.a, id);
      const DialogControlSpec* b = Find(p.b, id);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      // Compares what is declared before szClassName: position, size, id and style. The pointers
      // are left out because equal texts may lie at different addresses; the texts are compared by
      // content on the next line.
      EXPECT_EQ(std::memcmp(a, b, offsetof(DialogControlSpec, szClassName)), 0);
      EXPECT_EQ(std::u16string(a->szText), std::u16string(b->szText));
    }
  }
  const WORD aOrder3[] = {2110, 2113, 2500, 2501, 1, 2, 845};
  for (std::size_t i = 0; i < std::size(aOrder3); ++i) EXPECT_EQ(GetDialogControls(3)[i].id, aOrder3[i]);
  EXPECT_EQ(Find(7, 2501), nullptr);
  EXPECT_EQ(Find(7, 2503), nullptr);
  // Every entry field of the entry dialogs is 2120 and scrolls sideways, so
  // that it takes its dialog's number of characters whatever their widths.
  for (int n : {4, 5, 6, 7, 8, 12}) {
    const DialogControlSpec* c = Find(n, IDC_ENTRY_FIELD);
    ASSERT_NE(c, nullptr) << n;
    EXPECT_EQ(c->dwStyle, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL) << n;
    EXPECT_EQ(std::u16string(c->szClassName), u"EDIT");
  }
}

TEST_F(DialogTemplateTest, EmptyControlListGivesNoItems) {
  const DialogControlSpec aEnd[] = {{0, 0, 0, 0, 0, 0, nullptr, nullptr}};
  // The y of -4 has to survive as a signed 16-bit value, expected below as 0xFFFC.
  const DialogSpec spec = {WS_POPUP, 3, -4, 80, 32, u"", u"", u"Ab", 0, u""};
  Built built(spec, aEnd, UNITS_8_16);
  ASSERT_NE(built.hBlock, nullptr);
  Bytes expected;
  expected.D(WS_POPUP).D(0).W(0).W(3).W(0xFFFC).W(80).W(32).W(0).W(0).T("Ab");
  ASSERT_EQ(built.length, expected.v.size());
  EXPECT_EQ(std::memcmp(built.Bytes(), expected.v.data(), expected.v.size()), 0);
  GlobalUnlock(built.hBlock);
}

TEST_F(DialogTemplateTest, FontPartIsWrittenOnlyWithSetFont) {
  const DialogControlSpec aEnd[] = {{0, 0, 0, 0, 0, 0, nullptr, nullptr}};
  struct Case {
    DWORD dwStyle;
    std::size_t length;
  };
  // Header 18, three single terminators 6; with DS_SETFONT the point size 2
  // and "Sans" with its terminator 10.
  const Case aCases[] = {{WS_POPUP, 24}, {WS_POPUP | DS_SETFONT, 36}};
  for (const Case& c : aCases) {
    // Both cases describe a font, so the shorter length shows that the style bit decides, not the
    // presence of a name.
    const DialogSpec spec = {c.dwStyle, 0, 0, 16, 16, u"", u"", u"", 9, u"Sans"};
    Built built(spec, aEnd, UNITS_8_16);
    ASSERT_NE(built.hBlock, nullptr);
    EXPECT_EQ(built.length, c.length);
    TemplateHeader h = ReadTemplate(built.Bytes());
    GlobalUnlock(built.hBlock);
    if ((c.dwStyle & DS_SETFONT) != 0) {
      EXPECT_EQ(h.iPointSize, 9);
      EXPECT_EQ(h.sFont, u"Sans");
    }
  }
}

TEST_F(DialogTemplateTest, RefusesWhatCannotBeBuilt) {
  // A text too long for the block is refused whole, not cut.
  std::u16string sLong(3000, u'x');
  const DialogControlSpec aTooLong[] = {
      {0, 0, 10, 10, 7, WS_VISIBLE, u"STATIC", sLong.c_str()},
      {0, 0, 0, 0, 0, 0, nullptr, nullptr},
  };
  const DialogSpec spec = {WS_POPUP, 0, 0, 16, 16, u"", u"", u"", 0, u""};
  {
    Built built(spec, aTooLong, UNITS_8_16);
    EXPECT_EQ(built.hBlock, nullptr);
  }
  // Base units of zero cannot lay anything out.
  const DialogControlSpec aEnd[] = {{0, 0, 0, 0, 0, 0, nullptr, nullptr}};
  // Both units zero, then only the vertical one, then only the horizontal one. Either would be a
  // divisor in the conversion.
  for (LONG lUnits : {LONG{0}, LONG{8}, LONG{16 << 16}}) {
    Built built(spec, aEnd, lUnits);
    EXPECT_EQ(built.hBlock, nullptr) << lUnits;
  }
  EXPECT_EQ(BuildDialogTemplate(-1), nullptr);
  EXPECT_EQ(BuildDialogTemplate(DIALOG_COUNT), nullptr);
}

TEST(AlignToDwordTest, RoundsUpToMultiplesOfFour) {
  // AlignToDword rounds an address, so offsets within the array match the expected values only if
  // the array itself starts on a four-byte boundary.
  alignas(4) BYTE aBlock[16] = {};
  struct Case {
    int at, expected;
  };
  const Case aCases[] = {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {11, 12}};
  for (const Case& c : aCases) EXPECT_EQ(AlignToDword(aBlock + c.at) - aBlock, c.expected) << c.at;
}

}  // namespace
