#pragma once

namespace brimvale {

// The field's seasonal pieces: hearts, pumpkins and bats, holly and snowflakes around the
// grid, each shown only while its holiday runs.
class HolidayDecorations {
 public:
  static void Build();
};

}  // namespace brimvale
