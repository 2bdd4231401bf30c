object Form1: TForm1
  OnCreate = NoSuchHandler
  object Panel1: TPanel
    OnClick = TakesAnInt
  end
end
