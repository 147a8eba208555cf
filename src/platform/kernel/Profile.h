#pragma once
// Profile (settings) files with the platform's reading rules.
//
// Format: "[section]" lines, "key=value" lines, ';' comment lines. Sections and keys are
// compared without regard to case (ASCII and Windows-1252 letters); the first matching
// section and, within it, the first matching key win. Blanks around names and values are
// dropped, and one pair of matching quotes ('...' or "...") around a value is removed.
//
// File names: a bare name (no '/' or '\\') is the file of that name in the settings
// directory; "<settings directory>\\name" and "<settings directory>/name" reach the same
// file; any other name is a path in which '\\' separates folders like '/'. When the exact
// file name does not exist, a file whose name differs only in case is used, as the
// platform's file system would.
#include <cstdint>
#include <string>

namespace vellum::kernel {

// Copies the value (or the default, trailing blanks dropped; "" for a null default) into
// `buffer`, cut to size - 1 characters plus the terminator, and returns the number of
// characters copied. With a null section the buffer receives the section names, with a
// null key the key names of the section, each zero-terminated and the list ended by an
// extra zero; a list that does not fit returns size - 2. size 0 copies nothing.
uint32_t getPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                 char* buffer, uint32_t size, const char* fileName);

// The value read as a decimal integer from its leading characters: an optional sign, then
// digits, stopping at the first other character (text not starting so gives 0; digits
// beyond 32 bits wrap). A missing or empty value gives the default.
uint32_t getPrivateProfileInt(const char* section, const char* key, int32_t defaultValue,
                              const char* fileName);

// The path a profile file name reaches (see above), for callers that need the file itself.
std::string profileFilePath(const char* fileName);

}  // namespace vellum::kernel
