// A CSV file written row by row; fields are numbers or plain names, so none needs quoting.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class CsvFile {
public:
    // An empty path writes nothing; a path that cannot be opened is reported by isOpen().
    CsvFile(const std::string& path, const std::vector<std::string>& header);
    ~CsvFile();
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    bool isOpen() const { return file != nullptr; }
    void row(const std::vector<std::string>& fields);

private:
    std::FILE* file = nullptr;
};

// A number with three decimals, as the CSV files and printed tables show it.
std::string formatted(double value);
