// The names and numbers of the program's resources: the menu's command ids,
// the accelerator table and the pictures. The menu entries send WM_COMMAND
// with these ids; the accelerators send the same ids.
#pragma once

// The tag of the WM_COPYDATA by which a second copy started with an account
// file hands it to the running one: the file's full path with its zero.
constexpr unsigned OPEN_FILE_COPYDATA = 0x54564E01;

constexpr int CMD_ABOUT = 1000;
constexpr int CMD_CLOSE = 1001;  // no menu entry: closes the main window
constexpr int CMD_NEW_ACCOUNT = 1002;
constexpr int CMD_OPEN_ACCOUNT = 1003;
constexpr int CMD_DELETE_ACCOUNT = 1004;
constexpr int CMD_PRINT = 1007;
constexpr int CMD_NEW_TRANSACTION = 1008;
constexpr int CMD_DELETE_TRANSACTION = 1009;
constexpr int CMD_BALANCE_ACCOUNT = 1010;
constexpr int CMD_VIEW_ALL = 1011;
constexpr int CMD_VIEW_CURRENT = 1012;
constexpr int CMD_HELP = 1016;  // no menu entry: the F1 key
constexpr int CMD_INSERT_DATE = 1017;
constexpr int CMD_CREDIT_LIMIT = 1018;
constexpr int CMD_CALCULATOR = 1022;
constexpr int CMD_EXIT = 1023;
constexpr int CMD_RESTORE_BACKUP = 1170;
// The four Date Format entries: this id plus the format (0 to 3).
constexpr int CMD_DATE_FORMAT_FIRST = 1026;
constexpr int CMD_DATE_FORMAT_LAST = 1029;
// Past the grid's control ids (1030 on).
constexpr int CMD_UNDO = 1210;
constexpr int CMD_REDO = 1211;
// File > Import Statement (Ctrl+I): a bank's statement file into the register.
// Below 1030, where the grid's cells begin: their notifications come as
// WM_COMMAND with the cell's id.
constexpr int CMD_IMPORT_STATEMENT = 1005;

// Finding transactions, the statement cycle and the reports. Above the
// register's control ids (1030 to 1147), whose notifications come as
// WM_COMMAND too.
constexpr int CMD_FIND = 1241;
constexpr int CMD_FIND_NEXT = 1242;
constexpr int CMD_FIND_PREVIOUS = 1243;
constexpr int CMD_STATEMENT_CYCLE = 1244;
constexpr int CMD_REPORTS = 1245;

// Accelerator table with F1, F2 and Alt+D.
constexpr int ACCEL_TABLE_MAIN = 1020;

// Named resources.
inline constexpr const char* MENU_MAIN = "CardMenu";
inline constexpr const char* ICON_MAIN = "CardIcon";
inline constexpr const char* BITMAP_INTRO = "IntroScr";       // 291 x 162
inline constexpr const char* BITMAP_COPYRIGHT = "CopyRight";  // 320 x 50
constexpr int INTRO_WIDTH = 291;
constexpr int INTRO_HEIGHT = 162;
constexpr int COPYRIGHT_WIDTH = 320;
constexpr int COPYRIGHT_HEIGHT = 50;
