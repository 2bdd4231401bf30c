object Form1: TForm1
  object ZelCredits: TZelCredits
    ZelGradStyle = gsNoSuchStyle
  end
end
