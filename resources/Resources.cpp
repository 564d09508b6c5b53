// The menu, accelerators and pictures made known to the platform layer.
#include "resources/Resources.h"

#include "common/ResourceIds.h"
#include "platform/Platform.h"

// The pictures are compiled into the program from resources.qrc. The program
// lives in a static library, so the linker would drop the generated data
// unless something refers to its registration function; calling it also
// makes the registration happen before anything loads a picture.
int qInitResources_resources();

namespace {

const MenuItemSpec MainMenu[] = {
    {0, "&File", 0, FALSE},
    {1, "Create &New Account...", CMD_NEW_ACCOUNT, FALSE},
    {1, "&Open Existing Account...", CMD_OPEN_ACCOUNT, FALSE},
    {1, "&Import Statement...\tCtrl+I", CMD_IMPORT_STATEMENT, FALSE},
    {1, "&Delete Existing Account...", CMD_DELETE_ACCOUNT, FALSE},
    {1, "Restore &Backup...", CMD_RESTORE_BACKUP, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "&Print...", CMD_PRINT, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "E&xit Tavrenn", CMD_EXIT, FALSE},
    {0, "&Edit", 0, FALSE},
    {1, "&Undo\tCtrl+Z", CMD_UNDO, FALSE},
    {1, "&Redo\tCtrl+Y", CMD_REDO, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "&New Transaction", CMD_NEW_TRANSACTION, FALSE},
    {1, "&Delete Transaction", CMD_DELETE_TRANSACTION, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "Credit &Limit...", CMD_CREDIT_LIMIT, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "&Insert Date\tAlt+D", CMD_INSERT_DATE, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "&Calculator\tF2", CMD_CALCULATOR, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "&Balance Account...", CMD_BALANCE_ACCOUNT, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "&Find...\tCtrl+F", CMD_FIND, FALSE},
    {1, "Find Ne&xt\tF3", CMD_FIND_NEXT, FALSE},
    {1, "Find &Previous\tShift+F3", CMD_FIND_PREVIOUS, FALSE},
    {0, "&View", 0, FALSE},
    {1, "&Current", CMD_VIEW_CURRENT, TRUE},
    {1, "&All", CMD_VIEW_ALL, FALSE},
    {1, nullptr, 0, FALSE},
    {1, "&Reports...", CMD_REPORTS, FALSE},
    {0, "&Options", 0, FALSE},
    {1, "&Date Format", 0, FALSE},
    {2, "MM/DD/YY", CMD_DATE_FORMAT_FIRST + 0, FALSE},
    {2, "DD/MM/YY", CMD_DATE_FORMAT_FIRST + 1, FALSE},
    {2, "YY/MM/DD", CMD_DATE_FORMAT_FIRST + 2, FALSE},
    {2, "YY/DD/MM", CMD_DATE_FORMAT_FIRST + 3, FALSE},
    {1, "&Statement Cycle...", CMD_STATEMENT_CYCLE, FALSE},
    {0, "&About", 0, FALSE},
    {1, "&About...", CMD_ABOUT, FALSE},
};

// Insert Date answers to Alt with the letter in either case, as typed.
const AccelSpec MainAccelerators[] = {
    {FVIRTKEY, static_cast<WORD>(VK_F1), CMD_HELP},
    {FVIRTKEY, static_cast<WORD>(VK_F2), CMD_CALCULATOR},
    {FVIRTKEY | FCONTROL, 'Z', CMD_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', CMD_REDO},
    {FVIRTKEY | FCONTROL | FSHIFT, 'Z', CMD_REDO},
    {FVIRTKEY | FCONTROL, static_cast<WORD>('I'), CMD_IMPORT_STATEMENT},
    {FALT, 'd', CMD_INSERT_DATE},
    {FALT, 'D', CMD_INSERT_DATE},
    {FVIRTKEY | FCONTROL, 'F', CMD_FIND},
    {FVIRTKEY, static_cast<WORD>(VK_F3), CMD_FIND_NEXT},
    {FVIRTKEY | FSHIFT, static_cast<WORD>(VK_F3), CMD_FIND_PREVIOUS},
};

}  // namespace

void RegisterProgramResources() {
  qInitResources_resources();
  RegisterMenuResource(MENU_MAIN, MainMenu, static_cast<int>(sizeof MainMenu / sizeof MainMenu[0]));
  RegisterAcceleratorResource(ACCEL_TABLE_MAIN, MainAccelerators,
                              static_cast<int>(sizeof MainAccelerators / sizeof MainAccelerators[0]));
  RegisterImageResource(ICON_MAIN, ":/tavrenn/CardIcon48.png");
  RegisterImageResource(BITMAP_INTRO, ":/tavrenn/IntroScr.png");
  RegisterImageResource(BITMAP_COPYRIGHT, ":/tavrenn/CopyRight.png");
}
