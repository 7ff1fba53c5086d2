/*
 * Keeps one share dialog and one ad network for the whole program as plain pointers, null until
 * set and not owned, and answers a share request with a log line.
 */
#include "model/UIServices.h"

#include "engine/Log.h"

namespace crumb {
namespace {
UIShareDialog* share_ = nullptr;
UIAds* ads_ = nullptr;
}  // namespace

void UILoggingShare::ShareLink(const std::string& link, const std::string& title, const std::string& description,
                               std::function<void(const IShareResult&)> callback) {
    Log().info("Share \"{}\": {} ({}) not sent: {}", title, link, description, kNotAvailable);
    // Runs before ShareLink returns; cancelled stays false, so only the error tells this from a
    // sent post.
    if (callback) callback(IShareResult{false, kNotAvailable, {}});
}

UIShareDialog* UIShare() { return share_; }
void SetUIShare(UIShareDialog* share) { share_ = share; }
UIAds* UIAdNetwork() { return ads_; }
void SetUIAdNetwork(UIAds* ads) { ads_ = ads; }

}  // namespace crumb
