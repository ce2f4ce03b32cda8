// NewsFeed: a small news text downloaded from the game's web server and parsed into items, with
// the update notice for a newer program version; and a second text split into plain lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct NewsItem {
    static constexpr int kHeadline = 1;
    static constexpr int kLine = 2;
    static constexpr int kUpdate = 3;
    static constexpr int kNone = 7;

    int kind = kNone;
    std::string titleText;
    std::string bodyText;
    std::string extraText;
    int version = 0;
};

class NewsFeed {
public:
    static constexpr int kMaxItems = 20;
    static constexpr int kMaxLines = 20;
    static constexpr std::size_t kMaxLineLength = 255;
    static constexpr const char* kNewsPath = "/assets/n/zn6news1063.txt";
    static constexpr const char* kLinesPath = "/assets/images/b.ttf";
    static constexpr const char* kUserAgent = "mnews-agent/1.0";
    // The server the downloads go to ("http://host:port"); with none set, nothing is fetched.
    static constexpr const char* kServerSetting = "CORVANEL_NEWS_SERVER";
    static constexpr long kTimeoutSeconds = 5;
    // The time a download may take before it is given up (tests shorten it).
    void setTimeout(long seconds) { timeoutSeconds_ = seconds; }

    // Downloads and parses the news; false when nothing arrived (the feed then stays empty).
    bool downloadNews(int programVersion);
    // Downloads the second text and splits it into lines; false when nothing arrived.
    bool downloadLines();
    // The update link of the first update notice when it names a newer version; none otherwise.
    const char* updateText() const;

    const char* title(int i) const;
    const char* body(int i) const;
    const char* extra(int i) const;
    int itemCount() const { return itemCount_; }
    const NewsItem& item(int i) const { return items_[static_cast<std::size_t>(i)]; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::string& line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    bool notDownloaded() const { return notDownloaded_; }

    // The parts that work on bytes already at hand; the downloads call them.
    void parseNews(const std::string& text, int programVersion);
    void splitLines(const std::string& text);

    // The libcurl write routine: appends size x count bytes to the feed's data.
    static std::size_t append(char* bytes, std::size_t size, std::size_t count, void* feed);

private:
    bool download(const char* path);

    std::string data_;
    std::vector<std::string> lines_;
    int itemCount_ = 0;
    int programVersion_ = 0;
    long timeoutSeconds_ = kTimeoutSeconds;
    bool notDownloaded_ = true;
    std::array<NewsItem, kMaxItems> items_{};
};

// The one feed of the program.
extern NewsFeed g_newsFeed;
