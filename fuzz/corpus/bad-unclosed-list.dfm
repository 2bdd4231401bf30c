object Form1: TForm1
  object ZelCredits: TZelCredits
    ZelCredits.Strings = (
      'one'
      'two'
  end
end
