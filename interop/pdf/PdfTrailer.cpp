/*
 * Joins four random words, each padded to eight digits so that the identifier keeps its length.
 */
#include "PdfTrailer.h"

#include <cstdio>
#include <random>

std::string PdfTrailer::newId()
{
    std::random_device random;
    std::string id = "<";
    for (int i = 0; i < 4; ++i) {
        char word[12];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(random()));
        id += word;
    }
    return id + ">";
}
