// The texts and captions the storage code shows. They are the program's own
// words and stay exactly as they are (spelling included).
#pragma once

inline constexpr const char* SAVE_FAILED_FORMAT = "Unable to save account %s.";
inline constexpr const char* FILE_WRITE_ERROR_CAPTION = "File Write Error";
inline constexpr const char* OPEN_FAILED_FORMAT = "Unable to open account %s.";
inline constexpr const char* FILE_READ_ERROR_CAPTION = "File Read Error";
// The open message with its reason, for a file that holds more
// transactions than the computer has memory for.
inline constexpr const char* TOO_MANY_TRANSACTIONS_FORMAT =
    "Unable to open account %s.\nThe file has too many transactions to open on this computer.";

inline constexpr const char* EMPTY_FILE_MESSAGE = "The file was empty.";
inline constexpr const char* COUNT_RECORDS_CAPTION = "Error: DataFile::FileCountAcctRecords";
inline constexpr const char* INPUT_READ_CAPTION = "Error: DATAFILEINPUT::Read";
inline constexpr const char* WRITE_FAILED_MESSAGE = "An error occured trying to write to the file.";
inline constexpr const char* OUTPUT_WRITE_CAPTION = "Error: DATAFILEOUTPUT::Write";

inline constexpr const char* DISK_NOT_READY_MESSAGE = "The disk is not ready.";
inline constexpr const char* DISK_ERROR_CAPTION = "Disk Error";

inline constexpr const char* NO_OPEN_ACCOUNT_MESSAGE = "There is no open account to save.";
inline constexpr const char* FILE_ERROR_CAPTION = "File Error";

inline constexpr const char* NOT_ACCOUNT_FILE_MESSAGE =
    "This is not a Tavrenn file or the file has been damaged!";
inline constexpr const char* FILE_TYPE_ERROR_CAPTION = "File Type Error";

// Size of the buffer the path messages are formatted into.
constexpr int MESSAGE_BUFFER_SIZE = 1024;
