// Build-time tool: turns a text file of hexadecimal byte values into the binary file they
// spell, so that no binary resource needs to be kept in the repository.
// Input: pairs of hexadecimal digits separated by white space; "#" starts a comment that
// runs to the end of the line. Usage: hex_to_bytes <input.hex> <output>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool ParseLine(const std::string& line, std::vector<char>& bytes) {
    const std::string data = line.substr(0, line.find('#'));
    std::size_t i = 0;
    while (i < data.size()) {
        if (std::isspace(static_cast<unsigned char>(data[i]))) {
            ++i;
            continue;
        }
        const int high = HexValue(data[i]);
        const int low = i + 1 < data.size() ? HexValue(data[i + 1]) : -1;
        const bool separated = i + 2 >= data.size() || std::isspace(static_cast<unsigned char>(data[i + 2]));
        if (high < 0 || low < 0 || !separated) {
            return false;
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: hex_to_bytes <input.hex> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "hex_to_bytes: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<char> bytes;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!ParseLine(line, bytes)) {
            std::cerr << argv[1] << ":" << number << ": not a list of hexadecimal bytes\n";
            return 1;
        }
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "hex_to_bytes: cannot write " << argv[2] << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
