#include "Platform/UI/ImageView.h"

#include "Platform/Foundation/Bundle.h"

void ImageView::SetImageNamed(const std::string& name)
{
    m_ImageName = name;
    m_ImagePath = GetBundleResourcePath(name, "png");
}
