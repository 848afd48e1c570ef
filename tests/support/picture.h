// Pictures for scenario tests: a PCX file of known pixels, written with the
// program's own WritePcx, and the check of a screenshot against it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tests/support/pbm.h"

namespace test {

// Pixel (x, y) of the noise picture: black for about half the pixels, no two
// rows or columns alike, the same every run.
bool Noise(int x, int y);

// Writes a width x height picture of Noise pixels into dir under the DOS name
// `name` (an 8.3 name); returns the host file, whose name is in lower case.
std::filesystem::path WriteNoisePcx(const std::filesystem::path& dir, const char* name, int width, int height);

// The number of pixels of the screen's w x h box at (screenX, screenY) that differ
// from the noise picture's box at (canvasX, canvasY).
int DiffersFromNoise(const Picture& shot, int screenX, int screenY, int canvasX, int canvasY, int w, int h);

}  // namespace test
