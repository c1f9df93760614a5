#include "csv_file.h"

CsvFile::CsvFile(const std::string& path, const std::vector<std::string>& header) {
    if (path.empty()) return;
    file = std::fopen(path.c_str(), "w");
    if (file) row(header);
}

CsvFile::~CsvFile() {
    if (file) std::fclose(file);
}

void CsvFile::row(const std::vector<std::string>& fields) {
    if (!file) return;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::fputs(fields[i].c_str(), file);
        std::fputc(i + 1 < fields.size() ? ',' : '\n', file);
    }
}

std::string formatted(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", value);
    return text;
}
