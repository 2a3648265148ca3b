#pragma once
// Small helpers of the screens: number and name formatting, a search without
// regard to case, random numbers in inclusive ranges, and the offsets that
// centre the seven falling shapes in preview boxes.
#include <cstddef>
#include <cstdint>

// "1,234,567" (buffer of at least 16 bytes is always enough; size bounds it).
void FormatThousands(int32_t value, char* out, size_t size);
// A display title from a file name: "C:/x/bigRedDog_two.mid" -> "Big Red Dog Two".
void GetBaseName(const char* path, char* out, int size, int displayLength);
// Copies when it fits (returns length + 1), else the first size - 3
// characters and ".." (returns 0).
int CopyStringIfFits(char* destination, const char* source, int size);
// Newly allocated copies, freed by the caller with free(); null when memory runs out.
char* LowerCaseCopy(const char* text);
char* DuplicateString(const char* text);  // drops a final '_'
int ContainsNoCase(const char* word, const char* text);

int RandomInRange(int a, int b);
int RandomBetweenTables(const int32_t (*tableA)[50], const int32_t (*tableB)[50], int row, int column);
int RandomEnabledIndex(const int32_t (*table)[50], int row);

void MakeShapeOffsets(int32_t (*table)[2], int n);
void MakeShapeOffsetsAlt(int32_t (*table)[2], int n);
void ScaleBoxSize(int32_t* pair, int n);
