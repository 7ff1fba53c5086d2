#pragma once

#include <optional>
#include <string>

namespace crumb::server {

// The share page a won level links to: "share.php?level=N&scored=S&stars=K".
// Only the three numbers, read back as numbers, reach the page, so nothing a
// link carries can become markup. Nothing when a number is missing, repeated
// or out of range.
std::optional<std::string> SharePage(const std::optional<std::string>& level, const std::optional<std::string>& scored,
                                     const std::optional<std::string>& stars, int highestLevel);

// The store page the rating prompt opens, a plain stand-in for the real one.
std::string StorePage();

// The more-games feed file with "{public-url}" replaced by the server's address.
std::string FillFeed(std::string feed, const std::string& publicUrl);

}  // namespace crumb::server
