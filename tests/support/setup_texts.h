// A Tarvik.ini and a Brenlow.txt written by hand, and the edits the tests make to them.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvik::test {

// A Tarvik.ini written by hand with CR LF line ends. Period row p holds p.1 to p.4 for the
// four nations, 0.p5 as DropOdds and p.01 to p.04 as GroupOdds; retype row for class c holds
// 0.c1, 0.c2, 0.c3; mission-type row t holds 100t, 100t + 1000, t % 4 + 1, t % 4 + 3, with row 5
// spread over three lines; patrol row t holds t.0 to t.3. The group section follows its two
// headings.
inline std::string SetupText(const std::string& groups =
                                 "3\r\n3,1,101,102,-103\r\n0,4\r\n"
                                 "5,2,1,2,3,4,5\r\n") {
    std::string text = "\"Period, factors by nation, drop odds, group odds\"\r\n";
    for (int p = 0; p < 7; ++p) {
        const std::string n = std::to_string(p);
        text += "P" + n + "," + n + ".1," + n + ".2," + n + ".3," + n + ".4,0." + n + "5," + n +
                ".01," + n + ".02," + n + ".03," + n + ".04\r\n";
    }
    text += "\r\nRetype shares\r\n";
    for (const int c : {3, 4, 5, 6, 8}) {
        const std::string n = std::to_string(c);
        text += "Class " + n + ",0." + n + "1,0." + n + "2,0." + n + "3\r\n";
    }
    text += "\r\n\"Mission type, MinAlt, MaxAlt, MinPlanes, MaxPlanes\"\r\n";
    for (int t = 0; t < 14; ++t) {
        const std::string separator = t == 5 ? "\r\n" : ",";
        text += "T" + std::to_string(t) + "," + std::to_string(100 * t) + separator +
                std::to_string(100 * t + 1000) + separator + std::to_string(t % 4 + 1) + "," +
                std::to_string(t % 4 + 3) + "\r\n";
    }
    text += "\r\nPatrol odds\r\n";
    for (int t = 0; t < 14; ++t) {
        const std::string n = std::to_string(t);
        text += "Patrol " + n + "," + n + ".0," + n + ".1," + n + ".2," + n + ".3\r\n";
    }
    text += "Groups\r\n\"Count, then MemberCount, GroupKind, members\"\r\n";
    return text + groups;
}

// A Brenlow.txt written by hand with LF line ends: aircraft row a is labelled Aa, named
// "Name a, Mk I", of class a % 9, flown from 10a to 10a + 2000.
inline std::string MissionParameterText() {
    std::string text = "\"Type, name, class, MinAlt, MaxAlt\"\n";
    for (int a = 0; a < 43; ++a) {
        const std::string n = std::to_string(a);
        text += "A" + n + ", \"Name " + n + ", Mk I\" ," + std::to_string(a % 9) + "," +
                std::to_string(10 * a) + " , " + std::to_string(10 * a + 2000) + "\n";
    }
    return text;
}

// The text with the first occurrence of from replaced by to.
inline std::string Edited(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::logic_error("fixture text lacks \"" + from + "\"");
    }
    return text.replace(at, from.size(), to);
}

// The text up to the first occurrence of marker.
inline std::string CutBefore(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        throw std::logic_error("fixture text lacks \"" + marker + "\"");
    }
    return text.substr(0, at);
}

}  // namespace tarvik::test
