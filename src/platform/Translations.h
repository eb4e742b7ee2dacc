#pragma once
// Qt's own texts (the file dialog, its questions, the edit menus of text fields, the standard
// buttons) in Simplified Chinese, as the rest of the program, whatever the locale.

namespace platform {

// Loads Qt's zh_CN catalogues from Qt's translation folder and installs them in the running
// application, and makes zh_CN the default locale; they live as long as it does. Returns whether the base catalogue was found.
// Calling it again changes nothing.
bool useChineseQtTexts();
// Takes them out again and gives back the locale (for tests that need the catalogues gone).
void dropChineseQtTexts();

} // namespace platform
