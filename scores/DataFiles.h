#pragma once
// Reads and writes the score files.
class DataFiles {
 public:
  virtual ~DataFiles() = default;
};
