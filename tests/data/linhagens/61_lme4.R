# A trial of F3/S1 lines from five populations for the report of model 61
# (blocks fixed; lines, plots and populations random) and its REML fit by
# lme4; tests/test_linhagens_f3_execucao.cpp keeps the numbers as constants.
# Run from this folder:
#   Rscript 61_lme4.R
# It rewrites 61_populacoes.txt and prints the variance components, the block
# solutions, the BLUPs of the lines and of the populations, and the first
# rows of the two rankings of plants, their values formed from this fit:
#   a = A(line) + w (y - (A(line) + B(block) + C(plot) + Q(pop))) [+ Q(pop)]
# with the within-plot weight w = 0.5 Va / Ve.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

# 5 populations of 3 lines each (15 lines), 3 blocks, one plot per line and
# block, 3 plants per plot; 9 records lost.
set.seed(6107)
P <- 5; L <- 3; B <- 3; K <- 3
pop <- rnorm(P, 0, 1.1)
lin <- rnorm(P * L, 0, 0.9)
blo <- c(0.7, -0.4, 0.2)
d <- NULL; i <- 0
for (b in 1:B) {
  for (p in 1:P) {
    for (l in 1:L) {
      f <- (p - 1) * L + l
      parc <- rnorm(1, 0, 0.5)
      for (k in 1:K) {
        i <- i + 1
        y <- round(30 + blo[b] + pop[p] + lin[f] + parc + rnorm(1, 0, 1.0), 2)
        d <- rbind(d, data.frame(ind = paste0("I", i), lin = sprintf("L%02d", f), bloco = paste0("B", b),
                                 parcela = sprintf("B%dL%02d", b, f), pop = paste0("P", p), arvore = k, y = y))
      }
    }
  }
}
d <- d[-sort(sample(nrow(d), 9)), ]
cab <- paste(c("Individuo", "Linhagem", "Bloco", "Parcela", "Populacao", "Arvore", "Valor"), collapse = " ")
writeLines(c(cab, apply(d, 1, function(r) paste(trimws(r), collapse = " "))), "61_populacoes.txt")

fit <- lmer(y ~ 0 + bloco + (1 | lin) + (1 | parcela) + (1 | pop), data = d, REML = TRUE, control = ctrl)
cat("records", nrow(d), "\n")
vc <- as.data.frame(VarCorr(fit))
print(vc[, c("grp", "vcov")], row.names = FALSE)
cat("fixef\n"); print(fixef(fit))
re <- ranef(fit)
for (g in c("lin", "pop")) { cat("ranef", g, "\n"); print(re[[g]]) }

# The plants' values from this fit, ranked (ties keep record order).
Va <- vc$vcov[vc$grp == "lin"]; Ve <- vc$vcov[vc$grp == "Residual"]
w <- 0.5 * Va / Ve
A <- re$lin[d$lin, 1]; C <- re$parcela[d$parcela, 1]; Q <- re$pop[d$pop, 1]
Bv <- fixef(fit)[paste0("bloco", d$bloco)]
dentro <- A + w * (d$y - (A + Bv + C + Q))
com <- dentro + Q
for (nome in c("com", "dentro")) {
  v <- get(nome)
  o <- order(-v)
  cat("plants", nome, "\n")
  print(data.frame(ind = d$ind[o], lin = d$lin[o], bloco = d$bloco[o], pop = d$pop[o], arvore = d$arvore[o],
                   y = d$y[o], a = v[o])[1:6, ], row.names = FALSE)
  cat("mean", mean(v), "\n")
}
