// Everything tvn writes passes through here on its way to the terminal, so
// that no text from an account file or a file name can steer it.
#pragma once

#include <streambuf>
#include <string>

// A stream buffer in front of another one: writes UTF-8 text through to it
// with every control character (C0, DEL and C1) and every byte that is not
// part of a well-formed UTF-8 character replaced by "?". Line feeds, tabs
// and the carriage return of a "\r\n" pair are the only controls let
// through: they are the layout of the output itself.
class SafeOutput final : public std::streambuf {
 public:
  // With bEachWrite every write reaches the target at once (for standard
  // error); pBefore, when given, is flushed first, so that the two streams
  // of one terminal stay in the order they were written.
  explicit SafeOutput(std::streambuf* pTarget, bool bEachWrite = false, SafeOutput* pBefore = nullptr);
  ~SafeOutput() override;
  SafeOutput(const SafeOutput&) = delete;
  SafeOutput& operator=(const SafeOutput&) = delete;

  // Ends what is pending: an unfinished character or a lone carriage return
  // becomes "?"; then everything goes to the target.
  void Finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void Take(unsigned char c);
  void DropPending();
  void Deliver();

  std::streambuf* pTarget;
  bool bEachWrite;
  SafeOutput* pBefore;
  std::string sReady;           // checked text not yet handed on
  unsigned char aPending[4]{};  // the bytes of a character still being read
  int iPending = 0;
  int iExpected = 0;  // its length in bytes, once its first byte is known
  bool bCarriageReturn = false;
};
