{ comment } (* another *) // line
const K = 10 div 3; T: String = 'x';
procedure Q; begin Q; end;
procedure W; begin while true do ; end;
