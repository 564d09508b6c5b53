// The storage code tells the user about failures with message boxes. In tvn
// they are collected while one command runs, so that the command can word
// its own one-line error and add what the storage code said.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class ToolMessages {
 public:
  // Installs itself as the message-box presenter (and silences the beep)
  // for its lifetime.
  ToolMessages();
  ~ToolMessages();
  ToolMessages(const ToolMessages&) = delete;
  ToolMessages& operator=(const ToolMessages&) = delete;

  // "Caption: text" of every box so far, newlines as blanks, in UTF-8.
  const std::vector<std::string>& Collected() const;
  // All of them on one line, "; " between them; empty when there were none.
  std::string Joined() const;
  void Clear();

  // For the whole run: a box shown while no collector is alive is written
  // to err as "tvn: Caption: text" rather than straight to the terminal,
  // so that it passes the same filter as everything else. nullptr ends it.
  static void WriteUncollectedTo(std::ostream* pErr);
};
