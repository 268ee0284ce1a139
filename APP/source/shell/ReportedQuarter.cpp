#include "shell/ReportedQuarter.h"

#include "shell/StringPrintf.h"

std::string ReportedQuarter::Key() const
{
    return StringPrintf("%04d%02d", year, quarter);
}

ReportedQuarter LatestReportedQuarter(int date)
{
    const int year = date / 10000;
    const int monthDay = date % 10000;
    if (monthDay <= 331)
        return { year - 1, 3 };
    if (monthDay <= 515)
        return { year - 1, 4 };
    if (monthDay <= 814)
        return { year, 1 };
    if (monthDay <= 1114)
        return { year, 2 };
    return { year, 3 };
}
