// The reader of the game's compressed data: every compiled-in resource and
// every language, quotation and help file is a byte-wise prefix code with an
// explicit code table and an XOR check byte.
//
// Layout (multi-byte numbers little-endian):
//   0  "Vd"          magic
//   2  letter        'o' to 'r'
//   3  0x1A or 0x0D
//   4  check byte    XOR of all decoded bytes
//   5  N             decoded length, unsigned 32-bit
//   9  K             code-table entries, signed 16-bit (K <= 0: none)
//   11 K entries     symbol byte, code length in bits (1 or more)
//   then             the code bits of every coded symbol in ascending symbol
//                    order, first bit from the root first; the data bits
//                    start at the next whole byte
// Bits are taken least significant first and run on across bytes; bit 1
// leads to the one-branch of the tree.
#pragma once

#include <cstdint>
#include <vector>

// Decodes `data` in place. Results:
// - success: `data` becomes the decoded bytes;
// - N = 0 in the header: `data` is left exactly as it was;
// - failure: `data` becomes a single zero byte.
// Failure covers a bad header, a check-byte mismatch and every malformed
// form (a zero code length, entries or code bits past the end, a tree over
// 512 nodes, a data bit leading nowhere, an N the data bits can't hold, no
// byte decoded at all). Input that runs out before N bytes yields what was
// decoded when its XOR matches. A caller counts the result as usable only
// when it holds more than one byte.
void UnpackData(std::vector<std::uint8_t>& data);
