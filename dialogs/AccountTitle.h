// The main window's caption, which follows the account that the account
// operations open and create.
#pragma once

// The caption "Tavrenn", or "Tavrenn - [name]" with the open account's name,
// followed by " - Not Saved" while its changes are not in its file.
void SetMainTitle(bool bWithAccount);
