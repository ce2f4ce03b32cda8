// The news feed: HTTP downloads through libcurl, and the slash-code news format.
#include "app/news/news_feed.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <curl/curl.h>

NewsFeed g_newsFeed;

namespace {

// A code is a slash, one letter and a slash.
bool isCode(const std::string& s, std::size_t at) { return at + 2 < s.size() && s[at] == '/' && s[at + 2] == '/'; }

// The text of a code: up to the next code, a CR or LF, or the end.
std::string codeText(const std::string& s, std::size_t& at) {
    const std::size_t start = at;
    while (at < s.size() && s[at] != '\r' && s[at] != '\n' && !isCode(s, at)) ++at;
    return s.substr(start, at - start);
}

}  // namespace

std::size_t NewsFeed::append(char* bytes, std::size_t size, std::size_t count, void* feed) {
    const std::size_t n = size * count;
    auto* self = static_cast<NewsFeed*>(feed);
    try {
        self->data_.append(bytes, n);
    } catch (const std::bad_alloc&) {
        std::printf("not enough memory (realloc returned NULL)\n");
        std::exit(1);
    }
    return n;
}

bool NewsFeed::download(const char* path) {
    data_.clear();
    const char* server = std::getenv(kServerSetting);
    if (server == nullptr || *server == '\0') return false;
    const std::string url = std::string(server) + path;
    curl_global_init(CURL_GLOBAL_ALL);
    CURL* curl = curl_easy_init();
    if (curl != nullptr) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &NewsFeed::append);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
        // A slow or silent server must not hold the menu up for long.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds_);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds_);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Only an answer the server gives as a success is news.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        if (curl_easy_perform(curl) != CURLE_OK) data_.clear();
        curl_easy_cleanup(curl);
    }
    curl_global_cleanup();
    return !data_.empty();
}

bool NewsFeed::downloadNews(int programVersion) {
    programVersion_ = programVersion;
    if (!download(kNewsPath)) return false;
    notDownloaded_ = false;
    parseNews(data_, programVersion);
    return true;
}

bool NewsFeed::downloadLines() {
    if (!download(kLinesPath)) return false;
    notDownloaded_ = false;
    splitLines(data_);
    return true;
}

void NewsFeed::parseNews(const std::string& s, int programVersion) {
    programVersion_ = programVersion;
    std::size_t at = 0;
    itemCount_ = 0;
    bool ended = false;
    for (int k = 0; k < kMaxItems && !ended; ++k) {
        NewsItem& item = items_[static_cast<std::size_t>(k)];
        item = NewsItem{};
        bool started = false, hasBody = false, hasExtra = false;
        while (at < s.size()) {
            if (!isCode(s, at)) {
                ++at;   // line ends and stray text between codes
                continue;
            }
            const char letter = s[at + 1];
            const bool opens = letter == 'h' || letter == 'l' || letter == 'u';
            // A second opening code, one after the extra text, a second body or extra ends the item.
            if ((opens && (started || hasExtra)) || (letter == 'b' && hasBody) || (letter == 'w' && hasExtra)) {
                if (letter == 'b') at += 3;   // the closing body code belongs to this item
                break;
            }
            at += 3;
            if (opens) {
                started = true;
                item.kind = letter == 'h' ? NewsItem::kHeadline : letter == 'l' ? NewsItem::kLine : NewsItem::kUpdate;
                item.titleText = codeText(s, at);
            } else if (letter == 'b') {
                hasBody = true;
                item.bodyText = codeText(s, at);
            } else if (letter == 'w') {
                hasExtra = true;
                item.extraText = codeText(s, at);
            } else if (letter == 'e') {
                ended = true;
                break;
            }
        }
        if (item.kind == NewsItem::kUpdate) {
            // The version follows the first "v" that is followed by a digit 1 to 8.
            const std::string& t = item.titleText;
            for (std::size_t i = 0; i + 1 < t.size(); ++i)
                if (t[i] == 'v' && t[i + 1] >= '1' && t[i + 1] <= '8') {
                    item.version = std::atoi(t.c_str() + i + 1);
                    item.titleText.resize(i);
                    break;
                }
        }
        if (item.kind == NewsItem::kNone) break;
        itemCount_ = k + 1;
        if (at >= s.size()) break;
    }
}

void NewsFeed::splitLines(const std::string& s) {
    lines_.clear();
    std::size_t at = 0;
    while (at < s.size() && static_cast<int>(lines_.size()) < kMaxLines) {
        const std::size_t end = s.find_first_of("\r\n", at);
        const std::size_t stop = end == std::string::npos ? s.size() : end;
        if (stop > at) lines_.push_back(s.substr(at, std::min(stop - at, kMaxLineLength)));
        at = stop + 1;
    }
}

const char* NewsFeed::updateText() const {
    for (int i = 0; i < itemCount_; ++i) {
        const NewsItem& item = items_[static_cast<std::size_t>(i)];
        if (item.kind != NewsItem::kUpdate) continue;
        return item.version > programVersion_ ? item.extraText.c_str() : nullptr;
    }
    return nullptr;
}

const char* NewsFeed::title(int i) const {
    return i >= 0 && i < itemCount_ ? items_[static_cast<std::size_t>(i)].titleText.c_str() : "";
}
const char* NewsFeed::body(int i) const {
    return i >= 0 && i < itemCount_ ? items_[static_cast<std::size_t>(i)].bodyText.c_str() : "";
}
const char* NewsFeed::extra(int i) const {
    return i >= 0 && i < itemCount_ ? items_[static_cast<std::size_t>(i)].extraText.c_str() : "";
}
