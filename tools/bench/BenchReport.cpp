/*
 * Collects benchmark rows in the order they are added and writes them out in two forms, console
 * tables and CSV lines. Both walk one shared column table, which ties each measure to its heading,
 * CSV name and place in a row. The console drops a column that is NaN throughout a section, while
 * the CSV keeps the full set and leaves unmeasured cells blank. Neither output changes the rows,
 * so they can run in either order once the rows are in.
 */
#include "BenchReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
/** One numeric column: its heading, its CSV name, how it is printed, and where a row keeps it. */
struct Column
{
    const char* heading;
    const char* csvName;
    int precision;
    // A pointer to member, so one loop can read whichever measure the column stands for as
    // row.*field.
    double BenchReport::Row::*field;
};

// The order here sets both the tables and the CSV. The CSV header goes only into a new or empty
// file, so inserting, moving or removing an entry would misalign rows appended to an existing one.
const std::array<Column, 11> columns { {
    { "ns/sample", "ns_per_sample", 2, &BenchReport::Row::nsPerSample },
    { "x realtime", "realtime_factor", 0, &BenchReport::Row::realtimeFactor },
    { "worst block us", "worst_block_us", 1, &BenchReport::Row::worstBlockUs },
    { "worst CPU us", "worst_block_cpu_us", 1, &BenchReport::Row::worstBlockCpuUs },
    { "steady CPU us", "steady_block_cpu_us", 1, &BenchReport::Row::steadyBlockCpuUs },
    { "heap KiB", "heap_kib", 0, &BenchReport::Row::heapKiB },
    { "peak RSS KiB", "peak_rss_kib", 0, &BenchReport::Row::peakRssKiB },
    { "peer ns/sample", "peer_ns_per_sample", 2, &BenchReport::Row::peerNsPerSample },
    { "ours/peer", "ours_over_peer", 2, &BenchReport::Row::oursOverPeer },
    { "lowest", "ours_over_peer_lowest", 2, &BenchReport::Row::lowestRatio },
    { "highest", "ours_over_peer_highest", 2, &BenchReport::Row::highestRatio },
} };

std::string formatNumber (double value, int precision)
{
    if (std::isnan (value))
        return "-";
    std::ostringstream text;
    text.setf (std::ios::fixed);
    text.precision (precision);
    text << value;
    return text.str();
}

std::string csvText (const std::string& text)
{
    // Quoting keeps commas inside one field, and doubling keeps inner quotes: 5" cut becomes "5""
    // cut".
    std::string quoted = "\"";
    for (const auto c : text)
        quoted += c == '"' ? std::string ("\"\"") : std::string (1, c);
    return quoted + "\"";
}

std::string padded (const std::string& text, size_t width, bool right)
{
    // Also keeps the unsigned subtraction below from wrapping round; long text stays whole and
    // pushes the rest of its line to the right.
    if (text.size() >= width)
        return text;
    const std::string fill (width - text.size(), ' ');
    return right ? fill + text : text + fill;
}
} // namespace

void BenchReport::add (Row row)
{
    rows.push_back (std::move (row));
}

double BenchReport::realtimeFactorOf (double nsPerSample, double sampleRate) noexcept
{
    // At 100 ns per frame and 48000 Hz a second of audio takes 4.8 ms, a factor of about 208. A
    // cost of zero or less gives NaN, which prints as a dash.
    return nsPerSample > 0.0 ? 1.0e9 / (nsPerSample * sampleRate) : none;
}

void BenchReport::print() const
{
    // Sections keep the order of their first row, and rows of one section need not be added
    // together.
    std::vector<std::string> sections;
    for (const auto& row : rows)
        if (std::find (sections.begin(), sections.end(), row.section) == sections.end())
            sections.push_back (row.section);

    for (const auto& section : sections)
    {
        std::vector<const Row*> inSection;
        for (const auto& row : rows)
            if (row.section == section)
                inSection.push_back (&row);

        std::vector<const Column*> used;
        for (const auto& column : columns)
            for (const auto* row : inSection)
                if (! std::isnan (row->*column.field))
                {
                    used.push_back (&column);
                    break;
                }

        size_t subjectWidth = 7;
        for (const auto* row : inSection)
            subjectWidth = std::max (subjectWidth, row->subject.size());

        std::cout << "\n== " << section << " ==\n"
                  << padded ("subject", subjectWidth, false) << "  " << padded ("block", 5, true) << "  "
                  << padded ("rate", 6, true);
        for (const auto* column : used)
            std::cout << "  " << padded (column->heading, 14, true);
        std::cout << "\n";

        for (const auto* row : inSection)
        {
            std::cout << padded (row->subject, subjectWidth, false) << "  "
                      << padded (row->block > 0 ? std::to_string (row->block) : "-", 5, true) << "  "
                      << padded (formatNumber (row->sampleRate, 0), 6, true);
            for (const auto* column : used)
                std::cout << "  " << padded (formatNumber (row->*(column->field), column->precision), 14, true);
            if (! row->note.empty())
                std::cout << "  " << row->note;
            std::cout << "\n";
        }
    }
    std::cout << std::flush;
}

bool BenchReport::appendCsv (const std::string& path) const
{
    // Has to come before the append stream, which would create a missing file. The peek catches a
    // file that exists but holds nothing.
    std::ifstream existing (path);
    const auto isNew = ! existing.good() || existing.peek() == std::ifstream::traits_type::eof();
    existing.close();

    std::ofstream out (path, std::ios::app);
    if (! out)
        return false;

    if (isNew)
    {
        out << "section,subject,block,sample_rate";
        for (const auto& column : columns)
            out << "," << column.csvName;
        out << ",note\n";
    }

    for (const auto& row : rows)
    {
        out << csvText (row.section) << "," << csvText (row.subject) << "," << row.block << ","
            << formatNumber (row.sampleRate, 0);
        for (const auto& column : columns)
        {
            // The comma is written even for NaN, so later cells stay under their headings.
            const auto value = row.*column.field;
            out << "," << (std::isnan (value) ? std::string() : formatNumber (value, 4));
        }
        out << "," << csvText (row.note) << "\n";
    }
    return out.good();
}
