// A private folder for one test, removed with everything in it afterwards.
// Tests point HOME and the XDG folders into it so that nothing of the user's
// own files is ever touched.
#pragma once

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return sPath; }
  // Path of a name inside the folder.
  std::string File(const std::string& name) const { return sPath + "/" + name; }
  // Points HOME, XDG_CONFIG_HOME, XDG_DOCUMENTS_DIR and XDG_DATA_HOME (and so
  // the Trash) at folders inside it.
  void UseAsHome() const;

 private:
  std::string sPath;
};
