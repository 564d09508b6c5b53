// The main window's caption, which follows the account that the account
// operations open and create.
#pragma once

// The caption "Tavrenn", or "Tavrenn - [name]" with the open account's name.
void SetMainTitle(bool bWithAccount);
