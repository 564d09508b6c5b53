// The platform layer's window-system operations: windows and their
// procedures, messages, controls, menus and accelerators, modal dialogs from
// in-memory templates, drawing and resources. Implemented over Qt 6 Widgets in
// platform/gui/. Texts cross this boundary as Windows-1252.
#pragma once

#include "platform/PlatformFiles.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

struct CREATESTRUCTA {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

// The instance handle WinMain receives.
HINSTANCE GetModuleInstance();

// ---- Windows ---------------------------------------------------------------------
// Finds a top-level window of the class in this process or, through a per-user
// local socket named after the class and the display, in another process.
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
// Classes "edit", "static", "button", "listbox", "scrollbar" are built in
// (names compared without case). For a child, hMenu carries the control id.
// WM_CREATE is delivered inside this call.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     void* lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL GetWindowRect(HWND hWnd, RECT* lpRect);
BOOL GetClientRect(HWND hWnd, RECT* lpRect);
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLengthA(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL UpdateWindow(HWND hWnd);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL SetForegroundWindow(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
HWND GetParent(HWND hWnd);
int GetDlgCtrlID(HWND hWnd);
int GetSystemMetrics(int nIndex);
LONG GetWindowLongA(HWND hWnd, int nIndex);
// GWL_WNDPROC answers and takes the procedure as an integer of pointer size.
std::intptr_t SetWindowLongA(HWND hWnd, int nIndex, std::intptr_t dwNewLong);
std::intptr_t GetWindowLongPtrA(HWND hWnd, int nIndex);
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- Messages and focus ----------------------------------------------------------
BOOL GetMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, MSG* lpMsg);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessageA(const MSG* lpMsg);
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
HWND SetFocus(HWND hWnd);
HWND GetFocus();

// ---- Menus and accelerators ------------------------------------------------------
HMENU GetMenu(HWND hWnd);
HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
// Answers MF_CHECKED or MF_UNCHECKED for a command id, or 0xFFFFFFFF.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Gives a command's entry (MF_BYCOMMAND) a new text ("&" mnemonic, "\t"
// before the key text); the id stays. FALSE when there is no such entry.
BOOL ModifyMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT uIDNewItem, LPCSTR lpNewItem);
// MF_GRAYED greys a command's entry (it sends nothing), MF_ENABLED gives it
// back. Answers the previous state, or 0xFFFFFFFF when there is no entry.
UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);

// Menu and accelerator resources are tables the program registers before its
// window class is registered; LoadMenuA and LoadAcceleratorsA find them by
// name or number.
struct MenuItemSpec {
  int iDepth;     // 0 for a top-level entry, 1 for an entry of its drop-down, 2 for an
                  // entry of a pop-up within the drop-down (whose own entry has depth 1, id 0)
  LPCSTR szText;  // with "&" before the mnemonic; nullptr for a separator
  UINT uId;       // command id (0 for a drop-down title or separator)
  BOOL bChecked;  // check mark in the resource
};
void RegisterMenuResource(LPCSTR lpName, const MenuItemSpec* pItems, int nItems);
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct AccelSpec {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
void RegisterAcceleratorResource(int iTableId, const AccelSpec* pItems, int nItems);
// Images and icons: the program registers the Qt resource path of each.
void RegisterImageResource(LPCSTR lpName, LPCSTR lpQtResourcePath);

// ---- Dialogs ---------------------------------------------------------------------
// Low half: horizontal, high half: vertical base units (8 x 16).
LONG GetDialogBaseUnits();
// Builds a modal dialog from an in-memory template (header, then items on
// four-byte boundaries, wide texts), sends WM_INITDIALOG with dwInitParam and
// returns what the procedure gave EndDialog; -1 when the template is unusable.
INT_PTR DialogBoxIndirectParamA(HINSTANCE hInstance, const void* hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
// Shows a file name as the file system spells it (UTF-8 on Linux), not as
// code-page text; a name that is no UTF-8 is shown as code-page text.
BOOL SetDlgItemFileNameA(HWND hDlg, int nIDDlgItem, LPCSTR lpFileName);
LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
// As if the user clicked the button: WM_COMMAND with BN_CLICKED to the dialog.
void PressDialogButton(HWND hDlg, int nIDButton);

// ---- Scroll bar --------------------------------------------------------------------
int SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos);
// The members fMask names. nTrackPos is where the thumb is being dragged,
// also while the parent handles the SB_THUMBPOSITION of its release;
// otherwise the position.
BOOL GetScrollInfo(HWND hWnd, int nBar, SCROLLINFO* lpsi);

// ---- Drawing -------------------------------------------------------------------------
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
HFONT CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                  DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName);
HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int i);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
BOOL DeleteObject(HGDIOBJ ho);
BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, RECT* lprc, UINT format);
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
COLORREF SetTextColor(HDC hdc, COLORREF color);
int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);

// ---- Printing ----------------------------------------------------------------------
// The system's print dialog (Qt's: a printer, or a PDF file). With PD_RETURNDC
// a chosen printer comes back as a printer context in hDC, which the caller
// frees with DeleteDC. FALSE when the user cancelled (CommDlgExtendedError 0)
// or no printer could be set up (CommDlgExtendedError not 0). Copies are made
// by the printer itself: nCopies comes back 1.
struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
};
constexpr DWORD PD_ALLPAGES = 0x0000;
constexpr DWORD PD_SELECTION = 0x0001;
constexpr DWORD PD_PAGENUMS = 0x0002;
constexpr DWORD PD_NOSELECTION = 0x0004;
constexpr DWORD PD_NOPAGENUMS = 0x0008;
constexpr DWORD PD_RETURNDC = 0x0100;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
BOOL PrintDlgA(PRINTDLGA* lppd);
DWORD CommDlgExtendedError();

// A printer context draws in logical units: the printable width of the page
// is HORZRES (595) units wide, and a unit is as high as it is wide, so an A4
// page without margins is 595 x 842, about one point each. Fonts, pens and
// the drawing calls above work on it between StartPage and EndPage.
struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // nullptr: where the print dialog said
  LPCSTR lpszDatatype;
  DWORD fwType;
};
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
// A job number above 0, or SP_ERROR (the printer or the file cannot be opened).
int StartDocA(HDC hdc, const DOCINFOA* lpdi);
int StartPage(HDC hdc);
// Above 0 when the page went to the printer; SP_ERROR after a failure.
int EndPage(HDC hdc);
// Finishes the job: only now does the printer or the file receive it.
int EndDoc(HDC hdc);
// Drops the job: nothing is printed and no file is left behind.
int AbortDoc(HDC hdc);
constexpr int HORZSIZE = 4;  // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;  // logical units
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;  // logical units per inch
constexpr int LOGPIXELSY = 90;
// For a window or memory context HORZRES/VERTRES are its picture's size.
int GetDeviceCaps(HDC hdc, int index);
struct SIZE {
  LONG cx;
  LONG cy;
};
// The width and height of a text in the context's font, in logical units, as
// DrawTextA measures it (on a printer context too).
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, SIZE* lpSize);

// ---- Ending the session ------------------------------------------------------
// From now on SIGTERM, SIGHUP and SIGINT no longer end the process at once:
// each posts WM_ENDSESSION (wParam TRUE, lParam the signal's number) to hWnd
// once the message loop runs again. nullptr gives the signals back their
// default action. A signal also means nobody is there to answer any more
// (SetUnattended): the modal windows open at that moment end as cancelled,
// and any opened later is answered at once, so that WM_ENDSESSION reaches
// the window from its own message loop, never from inside a dialog.
BOOL PostMessageOnStopSignals(HWND hWnd);

// ---- Saving a file elsewhere --------------------------------------------------
// The system's dialog for choosing where to save a file. lpstrFile holds the
// suggested path on entry and the chosen one on return (at most nMaxFile
// bytes with the terminator). FALSE when the user cancelled.
struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCSTR lpstrFilter;  // "Account files (*.TVN)" or nullptr
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPCSTR lpstrTitle;
};
BOOL GetSaveFileNameA(OPENFILENAMEA* lpofn);

// ---- Start-up and tests ---------------------------------------------------------
// Prepares the window system; false (with one line on standard error) when no
// display can be opened. Installs the GUI message-box and beep presenters.
bool InitPlatformGui(int& argc, char** argv);
// Saves what the window shows (client area and children) as a PNG file.
bool SaveWindowImage(HWND hWnd, LPCSTR lpPngPath);
// Runs the window system's pending events (tests use it to let paint and
// layout happen) without blocking.
void ProcessPendingEvents();
