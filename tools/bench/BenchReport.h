#pragma once

#include <limits>
#include <string>
#include <vector>

/** The results of one benchmark run: printed as one table per section, and appended to a CSV
    file whose columns stay the same from run to run, so runs can be compared line by line.
    A measure a row does not carry is NaN; a row that could not be measured says why in its note. */
class BenchReport
{
public:
    static constexpr double none = std::numeric_limits<double>::quiet_NaN();

    struct Row
    {
        std::string section;
        std::string subject;
        int block = 0;
        double sampleRate = 48000.0;
        double nsPerSample = none;     ///< processing time per stereo sample frame
        double realtimeFactor = none;  ///< seconds of audio per second of one core
        double worstBlockUs = none;    ///< wall time
        double worstBlockCpuUs = none; ///< the processing thread's own CPU time
        double steadyBlockCpuUs = none;///< a steady block's CPU time the worst is set against
        double heapKiB = none;
        double peakRssKiB = none;
        double peerNsPerSample = none; ///< another plug-in's cost, taken in turns with ours
        double oursOverPeer = none;    ///< median of the rounds' ratios of our cost over the peer's
        double lowestRatio = none;     ///< the lowest round's ratio
        double highestRatio = none;    ///< the highest round's ratio
        std::string note;
    };

    void add (Row row);

    /** Prints each section as a table, with only the columns its rows use. */
    void print() const;

    /** Appends the rows to path, writing the header line first if the file is new or empty.
        Returns false if the file cannot be written. */
    bool appendCsv (const std::string& path) const;

    /** nsPerSample → seconds of audio per second of processing at the row's rate. */
    static double realtimeFactorOf (double nsPerSample, double sampleRate) noexcept;

private:
    std::vector<Row> rows;
};
