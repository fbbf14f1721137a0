/*
 * Breaks styled runs into lines in two stages. Tokenise cuts the runs into words, stretches of
 * spaces, newlines and icons, each carrying its run's style; LineBuilder then takes them in order,
 * starts a new line where needed and joins neighbours of one style again. Positions are set only
 * when a line is finished, and Take must come last, as it gives the lines away.
 */
#include "engine/render/text_layout.h"

namespace engine {

namespace {

using Run = ui::RichTextRun;

struct Token {
  enum class Kind { Word, Space, Newline, Sprite } kind;
  Run run;  // the text or icon with its style
};

std::vector<Token> Tokenise(const std::vector<Run>& runs) {
  std::vector<Token> tokens;
  for (const auto& run : runs) {
    if (run.kind == Run::Kind::Sprite) {
      tokens.push_back({Token::Kind::Sprite, run});
      continue;
    }
    const std::string& s = run.text;
    std::size_t i = 0;
    while (i < s.size()) {
      // "ab  cd\n" gives the word "ab", one token of two spaces, the word "cd" and a newline. Each
      // newline is a token of its own, so two in a row make a blank line. Comparing bytes is
      // enough, since UTF-8 never uses these two values inside a longer character.
      Token::Kind kind = s[i] == '\n' ? Token::Kind::Newline : s[i] == ' ' ? Token::Kind::Space : Token::Kind::Word;
      std::size_t j = i + 1;
      if (kind != Token::Kind::Newline)
        while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == (kind == Token::Kind::Space)) ++j;
      Run piece = run;
      piece.text = s.substr(i, j - i);
      tokens.push_back({kind, std::move(piece)});
      i = j;
    }
  }
  return tokens;
}

// Icons never match, so each stays a piece of its own.
bool SameStyle(const Run& a, const Run& b) {
  return a.kind == Run::Kind::Text && b.kind == Run::Kind::Text && a.color == b.color && a.bold == b.bold;
}

class LineBuilder {
 public:
  LineBuilder(const TextMeasure& measure, float maxWidth) : measure_(measure), maxWidth_(maxWidth) {}

  // Spaces wait here until an item follows on the same line, so those before a line break or at
  // the end of the text are never drawn.
  void Space(const Run& run) { pending_.push_back(run); }
  void Newline() {
    pending_.clear();
    Finish();
  }
  void Item(const Run& run) {
    const float itemWidth = Width(run);
    float spaceWidth = 0.0f;
    for (const auto& s : pending_) spaceWidth += Width(s);
    // With a limit of 100, a line at 60, a space of 5 and a word of 40 make 105, so the word moves
    // down. An empty line never breaks, or an overlong word would leave a blank line above it.
    if (maxWidth_ > 0.0f && !line_.pieces.empty() && width_ + spaceWidth + itemWidth > maxWidth_) {
      pending_.clear();
      Finish();
    }
    if (!line_.pieces.empty())
      for (const auto& s : pending_) Append(s);
    pending_.clear();
    Append(run);
    width_ += spaceWidth + itemWidth;
  }
  std::vector<TextLine> Take() {
    // Even empty input yields one line, so callers may count on at least one. A newline at the
    // very end adds no further line.
    if (!line_.pieces.empty() || lines_.empty()) Finish();
    return std::move(lines_);
  }

 private:
  float Width(const Run& run) const {
    return run.kind == Run::Kind::Sprite ? measure_.spriteWidth(run.spriteIndex) : measure_.width(run.text, run.bold);
  }
  void Append(const Run& run) {
    if (!line_.pieces.empty() && SameStyle(line_.pieces.back().run, run))
      line_.pieces.back().run.text += run.text;
    else
      line_.pieces.push_back({run});
  }
  // Measures each merged piece whole, so kerning inside a piece is what gets drawn.
  void Finish() {
    float x = 0.0f;
    for (auto& piece : line_.pieces) {
      piece.x = x;
      piece.width = Width(piece.run);
      x += piece.width;
    }
    line_.width = x;
    lines_.push_back(std::move(line_));
    // Resets the line after the move, which leaves its contents unspecified.
    line_ = {};
    width_ = 0.0f;
  }

  const TextMeasure& measure_;
  float maxWidth_;
  std::vector<TextLine> lines_;
  TextLine line_;
  float width_ = 0.0f;
  std::vector<Run> pending_;
};

}  // namespace

std::vector<TextLine> LayoutText(const std::vector<Run>& runs, const TextMeasure& measure, float maxWidth) {
  LineBuilder builder(measure, maxWidth);
  for (const auto& token : Tokenise(runs)) {
    switch (token.kind) {
      case Token::Kind::Space: builder.Space(token.run); break;
      case Token::Kind::Newline: builder.Newline(); break;
      case Token::Kind::Word:
      case Token::Kind::Sprite: builder.Item(token.run); break;
    }
  }
  return builder.Take();
}

}  // namespace engine
