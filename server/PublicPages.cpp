/*
 * Builds small public pages and fills in a feed, all as strings and without shared state.
 * SharePage prints the numbers it has parsed and not the texts it was given, so no request text
 * reaches the HTML. The other two functions return a fixed page and a feed with its address mark
 * replaced.
 */
#include "server/PublicPages.h"

#include "server/QueryString.h"

#include <fmt/format.h>

namespace crumb::server {

std::optional<std::string> SharePage(const std::optional<std::string>& level, const std::optional<std::string>& scored,
                                     const std::optional<std::string>& stars, int highestLevel) {
    if (!level || !scored || !stars) return std::nullopt;
    // `highestLevel` must not be negative: the cast would turn -1 into a huge number.
    const auto n = ParseCanonicalNumber(*level, static_cast<unsigned long long>(highestLevel));
    const auto score = ParseCanonicalNumber(*scored, 2147483647ULL);
    const auto s = ParseCanonicalNumber(*stars, 3);
    // Level 0 is refused, but 0 points and 0 stars still make a page.
    if (!n || *n < 1 || !score || !s) return std::nullopt;
    std::string starText;
    // With 2 stars this gives two filled stars and one hollow one.
    for (unsigned long long k = 0; k < 3; ++k) starText += k < *s ? "\u2605" : "\u2606";
    // The fields are numbered because the level and the stars appear more than once. Braces in the
    // CSS are doubled, since fmt takes a single one as the start of a field.
    return fmt::format(
        "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Crumbellia: level {0}</title>\n"
        "<meta property=\"og:title\" content=\"I won level {0} of Crumbellia!\">\n"
        "<meta property=\"og:description\" content=\"{1} points and {2} of 3 stars.\">\n"
        "<style>body{{font-family:sans-serif;background:#fff4e0;color:#3a2414;text-align:center;padding:3em 1em}}"
        "h1{{font-size:2em}}.stars{{font-size:3em;color:#b86e00}}</style>\n"
        "</head><body>\n<h1>Level {0}</h1>\n<p class=\"stars\" aria-label=\"{2} of 3 stars\">{3}</p>\n"
        "<p>{1} points</p>\n</body></html>\n",
        *n, *score, *s, starText);
}

std::string StorePage() {
    return "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Crumbellia</title></head>\n"
           "<body><h1>Crumbellia</h1><p>Thank you for rating the game.</p></body></html>\n";
}

std::string FillFeed(std::string feed, const std::string& publicUrl) {
    static constexpr std::string_view kMark = "{public-url}";
    // The search goes on behind the inserted address, so an address that contained the mark itself
    // would not be replaced again without end.
    for (auto at = feed.find(kMark); at != std::string::npos; at = feed.find(kMark, at + publicUrl.size()))
        feed.replace(at, kMark.size(), publicUrl);
    return feed;
}

}  // namespace crumb::server
