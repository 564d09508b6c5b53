// The options file: the date format and the main window's place, read and written.
#include "storage/Options.h"

#include <cstdio>
#include <cstring>

#include "storage/DataFileBase.h"
#include "storage/DataFileInput.h"
#include "storage/DataFileOutput.h"
#include "storage/TextBuffers.h"
#include "values/DateValue.h"

Options TheOptions;

Options::Options() : szOptionsPath(nullptr), record{} {}

Options::~Options() { delete[] szOptionsPath; }

void Options::LoadOptions(const char* szFile) {
  delete[] szOptionsPath;
  szOptionsPath = new char[DATAFILEBASE_PATH_SIZE]();
  // A path too long for the buffer is not cut to another file's name: the
  // path stays empty, so the defaults are used and nothing is written.
  if (szFile != nullptr && BoundedLength(szFile, DATAFILEBASE_PATH_SIZE) < DATAFILEBASE_PATH_SIZE)
    std::snprintf(szOptionsPath, DATAFILEBASE_PATH_SIZE, "%s", szFile);

  record = OptionsRecord{};
  DATAFILEINPUT input(szOptionsPath);
  // The buffer is exactly one record: a longer file is not an options file
  // this program wrote, and it is read as unreadable.
  if (input.Read(&record, sizeof record) == 0) {
    DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);
    record = DEFAULT_OPTIONS;
    DATAFILEOUTPUT output(szOptionsPath, DATAFILE_MODE_WRITE);
    output.Write(&record, sizeof record);
  }
  DateReader.SetDateFormat(record.iDateFormat);
}

void Options::SaveOptions() {
  if (szOptionsPath == nullptr) return;
  record.iDateFormat = DateReader.iDateFormat;
  DATAFILEOUTPUT output(szOptionsPath, DATAFILE_MODE_WRITE);
  output.Write(&record, sizeof record);
}

void Options::SetShowState(WPARAM iSizeCode) {
  if (iSizeCode == SIZE_MAXIMIZED)
    record.iShowState = SW_MAXIMIZE;
  else if (iSizeCode == SIZE_RESTORED)
    record.iShowState = SW_SHOWNORMAL;
}
