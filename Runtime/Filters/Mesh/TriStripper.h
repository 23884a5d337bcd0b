#pragma once

// Reading triangle strips. A strip s of n indices holds n - 2 candidates:
// (s[j], s[j+1], s[j+2]) for even j, (s[j+1], s[j], s[j+2]) for odd j, so
// each keeps its list winding. A candidate with two equal indices is
// degenerate: it joins strips and stands for no triangle.

#include <cstdint>
#include <vector>

int CountTrianglesInStrip(const uint16_t* strip, int indexCount);
// Write 3 indices per non-degenerate candidate into out, which must hold
// 3 * CountTrianglesInStrip of them: false, with out untouched, when capacity
// is smaller.
bool Destripify(const uint16_t* strip, int indexCount, uint16_t* out, int capacity);
bool Destripify(const uint16_t* strip, int indexCount, uint32_t* out, int capacity);
// Appends 3 indices per non-degenerate candidate to out.
void Destripify(const uint16_t* strip, int indexCount, std::vector<uint32_t>& out);

// One strip of a triangle list, grown greedily from the least-connected
// triangles and joined with degenerate triangles that keep every winding.
// False, with strip untouched, when an edge is shared by more than two
// triangles, the list holds no whole triangle or memory runs out.
bool Stripify(const uint32_t* triangles, int indexCount, std::vector<uint32_t>& strip);
