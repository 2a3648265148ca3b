#pragma once
// A new game-type row lives in two files: the bank, which holds its result
// (and later its name), and the table's statistics file, which holds its
// players' records at the same rank. No single step replaces both, so the
// name entry that writes them first puts a record of what it is about to
// write beside them, and removes it once both files hold the new row. A run
// cut short in between leaves the record behind, and the next start finishes
// the entry from it: the two files end in step, their layouts untouched (the
// record is a file of its own, which nothing else reads).
//
// The record, "hs/Stats<L>.jnl" beside "hs/Stats<L>.zel" ("hs/Stats<L>O.jnl"
// under modified rules), little-endian:
//
//   offset  size           field
//   0       4              "PXNE"
//   4       4              u32 layout, 1
//   8       4              u32 rules of the bank (1 official, else modified)
//   12      4              i32 game-type table (one with a statistics file)
//   16      4              i32 rank of the new row (0..9)
//   20      4              i32 players a rank holds (the table's 2, 3 or 4)
//   24      10 x 704       the table's ten rows before the new one came in
//   7064    10 x 704       the ten rows with it
//   14104   10 P x 448     the statistics file's records before (zeros past
//                          the end of a short or missing file)
//   ..      10 P x 448     the records with the new rank
//   end     4              u32 FNV-1a of every byte before it
//
// Finishing is idempotent: each file is compared with its "before" and its
// "with" image (the bank by its rows' results, names aside, since the name
// typed later changes only the name) and written only while it still holds
// the "before" one; once both hold the "with" image the record goes.
#include <cstdint>
#include <string>

#include "common/FrontEnd.h"

// The record of an entry into the table under the rules ("hs/StatsA.jnl",
// "hs/StatsAO.jnl"); empty for a table without a statistics file.
std::string EntryRecordPath(int table, uint32_t official);

// The first frame's writes of a new game-type row: the bank of `rules`
// (whose table `fe.selectedGameType` already holds the new row at `rank`;
// `rowsBefore` are its ten rows as they stood before), and, for a table with
// a statistics file, that file with its records moved down from the rank and
// the staged records placed there. The record of the entry is written before
// the two and removed once both are written; a write that fails leaves it
// for the next start. The staged records are cleared.
void SaveNewGameTypeRow(FrontEnd& fe, int rank, uint32_t rules, const HighScoreEntry* rowsBefore);

// At start-up, once the game-type banks are read into `fe`: each record a
// cut-short entry left is finished (the bank in `fe` and on disk and the
// statistics file brought to the entry's rows), said on the error stream
// when anything was written or refused. A record that is not whole, or whose
// files were changed since by something else, leaves both files as they are;
// it stays at its name until the next entry into that table writes a whole
// one, which keeps it aside first. How many records were finished.
int FinishCutNameEntries(FrontEnd& fe);
