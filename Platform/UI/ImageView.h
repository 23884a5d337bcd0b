#pragma once

// A view showing an image of the bundle by name: "<name>.png" directly in the
// bundle folder. A name without such a file leaves the view empty.

#include <string>

#include "Platform/UI/View.h"

class ImageView : public View
{
public:
    using View::View;

    void SetImageNamed(const std::string& name);
    // The name last asked for, and the file shown (empty when none was found).
    const std::string& GetImageName() const { return m_ImageName; }
    const std::string& GetImagePath() const { return m_ImagePath; }
    bool HasImage() const { return !m_ImagePath.empty(); }

private:
    std::string m_ImageName;
    std::string m_ImagePath;
};
