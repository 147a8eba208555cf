#pragma once
// Whether a container in its in-memory form reads whole: the header's total length is the
// text's own, every directory line is in the writer's layout and names a page once, and
// every block lies inside the text and is nothing but framed records whose length prefix
// counts them exactly. The library's readers pass over what does not read; a copy the
// viewer made itself (its recovery file) must hold nothing they would pass over.
#include <string>
#include <string_view>

class ContainerCheck {
public:
    // "" when the container reads whole, else what is wrong with it.
    static std::string problem(std::string_view container);

private:
    static std::string blockProblem(std::string_view block);
};
