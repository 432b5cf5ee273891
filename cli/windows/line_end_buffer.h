// Standard streams that end every line with CR LF, as every other text Tarvik writes on Windows.
#pragma once

#include <ostream>

namespace tarvik::cli {

// Makes the stream end each line with CR LF, the line end of the report and of every text file
// Tarvik writes on Windows: a line ended with LF alone gets its CR, and a line that ends with
// CR LF already (the report's, the change list's) stays as it is. The stream's own buffer
// takes what results.
void EndLinesWithCrLf(std::ostream& stream);

}  // namespace tarvik::cli
