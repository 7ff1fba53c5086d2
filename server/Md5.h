#pragma once

#include <string>
#include <string_view>

namespace crumb::server {

// MD5 of the bytes, as 32 lower-case hexadecimal digits (the form the client
// sends). MD5 is no protection here, the salt ships in every client: the hash
// only tells a request of our client from a stray one.
std::string Md5Hex(std::string_view text);

// Compares in time that does not depend on where the texts differ.
bool SameSecretText(std::string_view a, std::string_view b);

}  // namespace crumb::server
